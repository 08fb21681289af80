#pragma once
#include <QImage>
#include <QRect>
#include <optional>
#include <vector>

// Fills and picture copies of the back buffer that have not been carried out
// yet. A draw that sets every pixel of its visible area makes whatever a
// waiting draw would set inside that area pointless: a waiting draw wholly
// inside is dropped unseen, one partly inside is kept for the rest only. At
// ground level a jump frame clears the window, copies the sea and then the
// course over all of it; only the course needs drawing. Whoever looks at the
// pixels, or draws something that cannot wait (text, lines), carries out the
// waiting draws first.
class PendingDraws {
public:
    // A fill of `visible` with `pixel` (alpha included).
    void addFill(const QRect& visible, uint32_t pixel);
    // scaledCopy of `source` into `dest`, limited to `visible`; the image is
    // shared, so a picture released meanwhile is still drawn as it was.
    void addCopy(const QRect& visible, const QRect& dest, const QImage& source, std::optional<uint32_t> key);
    // Carries out every waiting draw, in the order they were asked for.
    void drawInto(QImage& target);
    // Enough waiting: the owner should carry them out before adding more.
    bool full() const;

private:
    struct Draw {
        QRect visible;  // the pixels it may set: destination, clip and target together
        QRect dest;
        QImage source;  // null for a fill
        std::optional<uint32_t> key;
        uint32_t pixel = 0;
    };
    void add(Draw draw, bool setsEveryVisiblePixel);

    std::vector<Draw> draws_;
};

// Sets every pixel of `area` (inside `target`) to `pixel`.
void fillRect(QImage& target, const QRect& area, uint32_t pixel);
