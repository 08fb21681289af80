// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Contrast as WCAG 2.x measures it: relative luminance of sRGB colours, and
// the ratio (lighter + 0.05) / (darker + 0.05) between two of them.
#include <QColor>
#include <algorithm>
#include <cmath>

inline double relativeLuminance(QRgb colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

inline double contrastRatio(QRgb a, QRgb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
