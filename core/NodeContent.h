#pragma once
// Marks the classes built from a scenario's JSON content.

#include "core/Node.h"

class NodeContent : public virtual Node {};
