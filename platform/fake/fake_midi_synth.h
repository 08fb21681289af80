// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "platform/midi_synth.h"

// A synthesiser that plays nothing and remembers what it was asked. A tune
// plays from play() until stop(), the next load, or the test calls endTune().
class FakeMidiSynth final : public MidiSynth {
public:
    // What open() answers; a non-empty text makes it fail with that reason.
    std::string openFailure;
    // Files that load() refuses, with the reason it gives.
    std::map<std::string, std::string> unreadable;
    // Every call in order: "open", "load <path>", "prepare <path>", "play", "stop", "isPlaying", "close".
    std::vector<std::string> calls;

    Failure open() override {
        calls.push_back("open");
        if (openFailure.empty()) return {};
        return Failure{ENODEV, openFailure};
    }
    Failure load(const std::string& path) override {
        calls.push_back("load " + path);
        playing_ = false;
        const auto refused = unreadable.find(path);
        loaded_ = refused == unreadable.end();
        if (!loaded_) return Failure{EINVAL, refused->second};
        current_ = path;
        return {};
    }
    void prepare(const std::string& path) override { calls.push_back("prepare " + path); }
    void play() override {
        calls.push_back("play");
        playing_ = loaded_;
    }
    void stop() override {
        calls.push_back("stop");
        playing_ = false;
    }
    bool isPlaying() override {
        calls.push_back("isPlaying");
        return playing_;
    }
    void close() override {
        calls.push_back("close");
        playing_ = false;
        loaded_ = false;
    }

    // The current tune reaches its last tick.
    void endTune() { playing_ = false; }
    bool playing() const { return playing_; }
    // The file of the last tune that loaded.
    const std::string& currentTune() const { return current_; }

    // The paths of every load, in order.
    std::vector<std::string> loads() const { return pathsOf("load "); }
    // The paths of every tune made ready ahead, in order.
    std::vector<std::string> prepared() const { return pathsOf("prepare "); }

    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call ? 1 : 0;
        return n;
    }

private:
    std::vector<std::string> pathsOf(const std::string& call) const {
        std::vector<std::string> paths;
        for (const std::string& c : calls) {
            if (c.rfind(call, 0) == 0) paths.push_back(c.substr(call.size()));
        }
        return paths;
    }

    bool loaded_ = false;
    bool playing_ = false;
    std::string current_;
};
