// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/presentation_choice.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace {

// The renderer's name when a context that runs shaders can be made current.
// A screen of fewer than 24 bits gets none: there the composed window stayed
// black.
std::optional<std::string> probeOpenGl() {
    // Without a primary screen the depth test is skipped and the probe goes on to make a context.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->depth() < 24) return std::nullopt;
    QOpenGLContext context;
    if (!context.create()) return std::nullopt;
    QOffscreenSurface surface;
    // The surface takes the context's own format so that makeCurrent can succeed on it.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return std::nullopt;
    QOpenGLFunctions* gl = context.functions();
    std::optional<std::string> renderer;
    // Without shader support the result stays empty, so a working context still counts as no
    // OpenGL; doneCurrent runs either way.
    if (gl->hasOpenGLFeature(QOpenGLFunctions::Shaders)) {
        const auto* name = reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER));
        // A null renderer string becomes an empty name, which still counts as a working OpenGL
        // context.
        renderer = name ? name : "";
    }
    context.doneCurrent();
    return renderer;
}

}  // namespace

bool hasGraphicsDevice() {
    namespace fs = std::filesystem;
    // With the error_code overloads, a missing /dev/dri or /dev/nvidia0 gives no entries or false,
    // not an exception.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return fs::exists("/dev/nvidia0", error);
}

bool isSoftwareRenderer(const std::string& renderer) {
    std::string lower = renderer;
    // Casting to unsigned char keeps tolower defined for bytes above 127; "Mesa LLVMpipe" becomes
    // "mesa llvmpipe" and matches.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

PresentationChoice choosePresentation(const std::string& asked, bool graphicsDevice) {
    // The match is exact and case-sensitive: "Software" or "OpenGL" falls through to the
    // unknown-value path below.
    if (asked == "software") return {Presentation::Software, "presenting in software, as SKY_PRESENT asks"};
    if (asked == "opengl") {
        if (const std::optional<std::string> renderer = probeOpenGl())
            return {Presentation::OpenGL, "presenting through OpenGL (" + *renderer + "), as SKY_PRESENT asks"};
        return {Presentation::Software,
                "SKY_PRESENT asks for OpenGL, but no context can be made (or the screen has fewer than 24 bits): "
                "presenting in software"};
    }
    // The prefix is added only for a non-empty value that matched neither name, and it leads every
    // reason below.
    const std::string unknown = asked.empty() ? "" : "SKY_PRESENT=" + asked + " is neither software nor opengl; ";
    // Without a device node no context is probed at all.
    if (!graphicsDevice) return {Presentation::Software, unknown + "presenting in software: no graphics card"};
    const std::optional<std::string> renderer = probeOpenGl();
    if (!renderer) return {Presentation::Software, unknown + "presenting in software: no OpenGL context"};
    if (isSoftwareRenderer(*renderer))
        return {Presentation::Software,
                unknown + "presenting in software: OpenGL is drawn on the processor (" + *renderer + ")"};
    return {Presentation::OpenGL, unknown + "presenting through OpenGL (" + *renderer + ")"};
}
