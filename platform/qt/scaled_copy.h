#pragma once
#include <QImage>
#include <QRect>
#include <optional>

// Copies the whole of `source` into `dest` of `target`, scaled nearest-neighbour
// to fill `dest` exactly, writing only inside `clip`. With a key, source pixels
// whose colour (alpha ignored) equals it are skipped. Both images are RGB32.
// Only the clipped part of the destination is visited, so a huge destination
// mostly outside the clip costs no more than its visible part.
void scaledCopy(QImage& target, const QRect& dest, const QImage& source, const QRect& clip,
                std::optional<uint32_t> key);
