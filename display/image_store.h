// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/surface.h"

// Loaded pictures by key. Keys compare without regard to letter case, so
// "Logo" finds the image stored as "logo" and cannot be added beside it.
class ImageStore {
public:
    // False when the key (in any letter case) is already taken.
    bool Add(const std::string& key, std::unique_ptr<ImageSurface> image);
    const ImageSurface* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    void Clear() { images_.clear(); }

private:
    static std::string Fold(const std::string& key);
    std::map<std::string, std::unique_ptr<ImageSurface>> images_;
};
