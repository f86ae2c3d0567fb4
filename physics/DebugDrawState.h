#pragma once
// The GL state both physics debug drawers draw in: wide lines over everything.
// Construction saves the line width and depth test and switches to that state;
// destruction puts both back as they were.

#include <GL/glew.h>

class DebugDrawState {
public:
    static constexpr GLfloat kLineWidth = 2.5f;

    DebugDrawState() : depthTest_(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE) {
        glGetFloatv(GL_LINE_WIDTH, &lineWidth_);
        glLineWidth(kLineWidth);
        if (depthTest_) glDisable(GL_DEPTH_TEST);
    }

    ~DebugDrawState() {
        if (depthTest_) glEnable(GL_DEPTH_TEST);
        glLineWidth(lineWidth_);
    }

    DebugDrawState(const DebugDrawState&) = delete;
    DebugDrawState& operator=(const DebugDrawState&) = delete;

private:
    bool depthTest_;
    GLfloat lineWidth_ = 1.0f;
};
