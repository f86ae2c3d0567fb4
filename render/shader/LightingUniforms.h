#pragma once
// Uploads of the scene's lights and a mesh's materials into the program of
// the shader a mesh is being drawn with (RenderOptions::shader), which the
// mesh has made current. The generated GLSL arrays hold kMaxLights lights and
// kMaxMaterials materials; the counts uploaded never exceed them, so the
// shader loops stay inside the arrays.

class MeshInterface;
class NodeRenderable;
class RenderOptions;

constexpr unsigned kMaxLights = 5;
constexpr unsigned kMaxMaterials = 5;

// Sets "numLights" and the members of "lights[i]" for every dirty light, or
// for every light when everyLight is set (a program that was just linked has
// none of their values yet). Returns false, touching no uniform, when the
// renderable is not a mesh or the options carry no light list.
bool configureLights(RenderOptions* options, NodeRenderable* renderable, bool everyLight = false);

// Sets "numMaterials" and the members of "materials[j]" for every material
// of the mesh; materials carry no dirty flag.
void configureMaterials(RenderOptions* options, MeshInterface* mesh);
