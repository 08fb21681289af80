// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/image_store.h"

#include <cctype>

// Each byte goes through std::tolower; the cast to unsigned char keeps bytes above 127 valid input
// for it.
std::string ImageStore::Fold(const std::string& key) {
    std::string folded = key;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// A taken folded key inserts nothing, so .second is false and the passed image is destroyed when
// the call ends.
bool ImageStore::Add(const std::string& key, std::unique_ptr<ImageSurface> image) {
    return images_.emplace(Fold(key), std::move(image)).second;
}

// Folding the same way as Add lets any letter case match; nullptr when absent.
const ImageSurface* ImageStore::Find(const std::string& key) const {
    auto it = images_.find(Fold(key));
    return it == images_.end() ? nullptr : it->second.get();
}
