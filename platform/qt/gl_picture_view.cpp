// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/gl_picture_view.h"

#include <QPainter>
#include <string>

#include "platform/log.h"
#include "platform/qt/client_area.h"

namespace {

const char* const kVertexShader = R"(
attribute vec2 corner;
void main() { gl_Position = vec4(corner, 0.0, 1.0); }
)";

// Along each axis device pixel i of a picture t device pixels long covers
// picture pixels [i p / t, (i + 1) p / t): the first one, blended with the
// next by the share of the device pixel that lies over it, in 256ths. The
// channels are mixed in whole numbers, across and then down, each step
// rounded down, exactly as the software scaler does. The texture holds the
// frame's bytes as they lie in memory: blue, green, red.
const char* const kFragmentShader = R"(
#ifdef GL_ES
precision highp float;
#endif
uniform sampler2D frame;
uniform vec2 pictureSize;
uniform vec2 targetSize;
uniform vec2 topLeft;  // the picture's top left corner, in window coordinates from the bottom

vec2 tap(float i, float p, float t) {
    if (t < p) return vec2(floor((2.0 * i + 1.0) * p / (2.0 * t)), 0.0);
    float first = floor((i * p + 0.5) / t);
    float overlap = (i + 1.0) * p - (first + 1.0) * t;
    float weight = overlap > 0.0 ? floor((overlap * 256.0 + floor(p / 2.0)) / p) : 0.0;
    if (weight >= 256.0) return vec2(first + 1.0, 0.0);
    return vec2(first, weight);
}

vec3 texel(float x, float y) {
    vec2 at = (vec2(min(x, pictureSize.x - 1.0), min(y, pictureSize.y - 1.0)) + 0.5) / pictureSize;
    return floor(texture2D(frame, at).rgb * 255.0 + 0.5);
}

vec3 mixed(vec3 a, vec3 b, float weight) { return floor((a * (256.0 - weight) + b * weight) / 256.0); }

void main() {
    float column = floor(gl_FragCoord.x) - topLeft.x;
    float row = topLeft.y - 1.0 - floor(gl_FragCoord.y);
    vec2 across = tap(column, pictureSize.x, targetSize.x);
    vec2 down = tap(row, pictureSize.y, targetSize.y);
    vec3 upper = mixed(texel(across.x, down.x), texel(across.x + 1.0, down.x), across.y);
    vec3 lower = mixed(texel(across.x, down.x + 1.0), texel(across.x + 1.0, down.x + 1.0), across.y);
    vec3 bgr = mixed(upper, lower, down.y) / 255.0;
    gl_FragColor = vec4(bgr.b, bgr.g, bgr.r, 1.0);
}
)";

const GLfloat kCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

GlPictureView::GlPictureView(ClientArea& area, Log& log) : QOpenGLWidget(&area), area_(area), log_(log) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(area.font());
}

GlPictureView::~GlPictureView() {
    if (!context()) return;
    makeCurrent();
    releaseTexture();
    doneCurrent();
}

void GlPictureView::releaseTexture() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
}

void GlPictureView::initializeGL() {
    initializeOpenGLFunctions();
    ready_ = program_.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) &&
             program_.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader) && program_.link();
    if (!ready_) {
        log_.write("skyplunge: the picture's shader does not build, the picture stays black: " +
                   program_.log().toStdString());
        return;
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ClientArea::kWidth, ClientArea::kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    uploaded_ = UINT64_MAX;
}

// The frame's bytes go up as they are; the shader reads them in their order.
void GlPictureView::upload() {
    if (uploaded_ == area_.frameNumber()) return;
    const QImage& frame = area_.frame();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width(), frame.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    frame.constBits());
    uploaded_ = area_.frameNumber();
}

// The view's device pixels are those of its framebuffer, as Qt sizes it.
void GlPictureView::paintGL() {
    const QSize device = size() * devicePixelRatio();
    const QRect picture = area_.placementIn(device).rect;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (ready_) drawPicture(picture, device);
    if (!area_.hasLines()) return;
    QPainter painter(this);
    painter.setWorldTransform(painter.deviceTransform().inverted(), true);
    area_.paintLines(painter, picture);
}

void GlPictureView::drawPicture(const QRect& picture, QSize device) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    upload();
    const int fromBottom = device.height() - picture.bottom() - 1;
    glViewport(picture.left(), fromBottom, picture.width(), picture.height());
    program_.bind();
    program_.setUniformValue("frame", 0);
    program_.setUniformValue("pictureSize", QVector2D(ClientArea::kWidth, ClientArea::kHeight));
    program_.setUniformValue("targetSize", QVector2D(picture.width(), picture.height()));
    program_.setUniformValue("topLeft", QVector2D(picture.left(), device.height() - picture.top()));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const int corner = program_.attributeLocation("corner");
    program_.enableAttributeArray(corner);
    program_.setAttributeArray(corner, kCorners, 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    program_.disableAttributeArray(corner);
    program_.release();
    glViewport(0, 0, device.width(), device.height());
}
