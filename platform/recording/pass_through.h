// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window and the files as the platform underneath has them. The recorder
// and the player stand between the game and the platform; these carry every
// call they leave alone, so each of them overrides only where input enters.
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/main_window.h"

// Every call but setEventHandler: where the window's commands go is the layer's own choice.
struct PassThroughWindow : MainWindow {
    explicit PassThroughWindow(MainWindow& base) : base(base) {}
    void show() override { base.show(); }
    bool checked(MenuItem item) const override { return base.checked(item); }
    void setChecked(MenuItem item, bool on) override { base.setChecked(item, on); }
    bool enabled(MenuItem item) const override { return base.enabled(item); }
    void setEnabled(MenuItem item, bool on) override { base.setEnabled(item, on); }
    void printText(int x, int y, const std::string& text) override { base.printText(x, y, text); }
    void refresh() override { base.refresh(); }
    void clearText() override { base.clearText(); }
    void present(const BackBufferSurface& backBuffer, const Rect& source) override { base.present(backBuffer, source); }
    MainWindow& base;
};

struct PassThroughFiles : FileSystem {
    explicit PassThroughFiles(FileSystem& base) : base(base) {}
    std::string programDir() const override { return base.programDir(); }
    std::string dataDir() const override { return base.dataDir(); }
    bool exists(const std::string& path) const override { return base.exists(path); }
    Failure remove(const std::string& path) override { return base.remove(path); }
    Failure listFiles(const std::string& dir, const std::string& extension, std::vector<std::string>& names) override {
        return base.listFiles(dir, extension, names);
    }
    Failure readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) override {
        return base.readAll(path, maxBytes, bytes);
    }
    Failure writeAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override {
        return base.writeAtomic(path, bytes);
    }
    Failure holdingLock(const std::string& path, const std::function<Failure()>& body) override {
        return base.holdingLock(path, body);
    }
    FileSystem& base;
};
