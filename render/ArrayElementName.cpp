/*
 * Splices a decimal index into a GLSL array uniform name, just before its first closing bracket.
 */
#include "render/ArrayElementName.h"

#include <stdexcept>

std::string arrayElementName(std::string name, unsigned index) {
    const std::size_t bracket = name.find(']');
    if (bracket == std::string::npos) throw std::invalid_argument("string not an array reference");
    return name.substr(0, bracket) + std::to_string(index) + name.substr(bracket);
}
