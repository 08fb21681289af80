// SPDX-License-Identifier: GPL-2.0-or-later
// Runs fuzz targets without libFuzzer: every file of the folders (or the
// files) named on the command line goes once through the target, so the
// seed and regression inputs run as an ordinary test with any compiler.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& argument) {
    std::vector<fs::path> inputs;
    if (fs::is_directory(argument)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(argument)) {
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        }
        std::sort(inputs.begin(), inputs.end());  // the same order on every run
    } else {
        inputs.push_back(argument);
    }
    return inputs;
}

bool RunOne(const fs::path& input) {
    std::ifstream stream(input, std::ios::binary);
    if (!stream) {
        std::fprintf(stderr, "cannot read %s\n", input.c_str());
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // An empty vector's data() may be null; libFuzzer never passes null.
    const uint8_t none = 0;
    LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    size_t ran = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& input : InputsOf(argv[i])) {
            if (!RunOne(input)) return 1;
            ++ran;
        }
    }
    std::printf("%zu inputs ran\n", ran);
    // A test over an empty or mistyped folder would pass without testing anything.
    return ran == 0 ? 1 : 0;
}
