#version 150

in vec2 fragUV;

// Left at its default unit 0, where the surface binds the picture.
uniform sampler2D texFramebuffer;

out vec4 outColor;

void main() {
    outColor = texture(texFramebuffer, fragUV);
}
