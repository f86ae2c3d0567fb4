#pragma once
// How a UI element is drawn: its subtree every frame, or a quad showing a
// cached picture of the subtree that is redrawn only when something changed.

enum class UIRenderMode { Direct = 0, Texture = 1 };
