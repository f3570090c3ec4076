#pragma once

#include "reports/LaidOutPage.h"

#include <QStringList>

class QPaintDevice;

// The texts of laid-out pages that a reader could not tell apart: on one line, their inks closer
// than `gap` millimetres ("first | second"), or a text wider than its box ("text: wider than its
// box"). Measured in the fonts of `metrics`, the device the pages were laid out for.
QStringList crowdedTexts(const QVector<LaidOutPage> &pages, const QPaintDevice &metrics, double gap = 1.0);
