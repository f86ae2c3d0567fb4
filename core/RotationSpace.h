#pragma once
// Which axes a rotation turns about: the Transform's own, or its parent's.

enum class RotationSpace { Object, World };
