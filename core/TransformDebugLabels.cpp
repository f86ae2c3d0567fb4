#include <string>

#include "core/LaggedFibonacci.h"
#include "core/Log.h"
#include "core/Step.h"
#include "core/Transform.h"

LaggedFibonacci debugLabelGenerator;

namespace {
// Composes the label texts of one graph node; they are only useful in a
// debugger, so nothing keeps them.
void composeLabels(const std::string& prefix) {
    float id = static_cast<float>(debugLabelGenerator.cycle()) * (1.0f / 1073741824.0f) * 1000.0f + 1.0f;
    std::string base = std::to_string(static_cast<double>(id) + frameStep.time);
    std::string labels = prefix + base + "trans" + base + "scale" + base + "rotate";
    (void)labels;
}
}  // namespace

void Transform::debugGraphNodes(std::string) {
    if (engineDebugFlag) composeLabels("");
}

void Transform::debugGraphNodesLabelled(int, std::string label) {
    if (engineDebugFlag) composeLabels("label=" + label);
}
