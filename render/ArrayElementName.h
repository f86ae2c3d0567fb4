#pragma once
// Builds the uniform name of one member of a GLSL array: "lights[].type"
// with index 2 becomes "lights[2].type".

#include <string>

// Inserts the index before the first "]"; a name without "]" throws
// std::invalid_argument("string not an array reference").
std::string arrayElementName(std::string name, unsigned index);
