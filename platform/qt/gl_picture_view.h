// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <cstdint>

class ClientArea;
class Log;

// The client area's picture drawn by OpenGL: the 377 x 337 frame goes up as
// a texture when it changes, and a small shader scales it to the device
// pixels of the area with the same sharp bilinear rule, in the same 256ths,
// as the software scaler, so both show the same pixels. Margins are cleared
// black. Covers its ClientArea, which holds everything it draws.
class GlPictureView : public QOpenGLWidget, protected QOpenGLFunctions {
public:
    // A shader that does not build is told to `log`.
    GlPictureView(ClientArea& area, Log& log);
    ~GlPictureView() override;

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void upload();
    void drawPicture(const QRect& picture, QSize device);
    void releaseTexture();

    ClientArea& area_;
    Log& log_;
    QOpenGLShaderProgram program_;
    bool ready_ = false;
    GLuint texture_ = 0;
    uint64_t uploaded_ = UINT64_MAX;
};
