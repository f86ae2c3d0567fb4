#version 150

// Full-screen copy: the quad's corners are already in clip space.
in vec3 aVertexPosition;
in vec2 aVertexUVs;

out vec2 fragUV;

void main() {
    fragUV = aVertexUVs;
    gl_Position = vec4(aVertexPosition, 1.0);
}
