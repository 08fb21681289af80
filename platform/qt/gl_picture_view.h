// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <cstdint>

class ClientArea;

// The client area's picture drawn by OpenGL: the 377 x 337 frame goes up as
// a texture when it changes, and a small shader scales it to the device
// pixels of the area with the same sharp bilinear rule, in the same 256ths,
// as the software scaler, so both show the same pixels. Margins are cleared
// black. Covers its ClientArea, which holds everything it draws.
class GlPictureView : public QOpenGLWidget, protected QOpenGLFunctions {
public:
    explicit GlPictureView(ClientArea& area);
    ~GlPictureView() override;

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void upload();
    void drawPicture(const QRect& picture, QSize device);
    void releaseTexture();

    ClientArea& area_;
    QOpenGLShaderProgram program_;
    bool ready_ = false;
    GLuint texture_ = 0;
    uint64_t uploaded_ = UINT64_MAX;
};
