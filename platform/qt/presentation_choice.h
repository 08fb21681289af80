// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <string>

// How the window puts the picture on the screen: scaled by the processor
// into the window's buffer, or drawn by the graphics card from a texture.
enum class Presentation { Software, OpenGL };

struct PresentationChoice {
    Presentation presentation = Presentation::Software;
    std::string why;  // one line for the player's log when asked or when a request fails
};

// True when the machine has a graphics card's device node (a DRM render node
// or NVIDIA's own).
bool hasGraphicsDevice();

// `asked` is SKY_PRESENT's value ("software", "opengl", or empty). Unasked,
// OpenGL is used only when a context can be made on a screen of 24 bits or
// more and is drawn by a graphics card: a driver that rasterises on the processor costs more than the
// software path at every size. Without a graphics card no context is even
// tried: Mesa's software rasteriser would load its compiler for nothing,
// which costs start-up time and tens of megabytes. Asked for OpenGL, any
// working context will do; without one the software path takes its place.
// A window cannot fall back once it composes through OpenGL, so this is
// decided once, before the window exists. Needs a QGuiApplication.
PresentationChoice choosePresentation(const std::string& asked, bool graphicsDevice = hasGraphicsDevice());

// True for the renderer names of OpenGL drivers that draw on the processor.
bool isSoftwareRenderer(const std::string& renderer);
