#pragma once
// Where a linear layout puts its row of children across its content box.

enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };

enum class VerticalAlignment { Bottom = 0, Middle = 1, Top = 2 };
