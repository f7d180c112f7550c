// A small stand-in for libFuzzer's driver, for builds without it: replay
// every file of the target's corpus folder, then mutate those inputs for a
// fixed number of rounds from a fixed seed. The run is the same every time,
// so a failure in CI reproduces with the same command line.
//
//   fuzz_<target> [--runs N] [--seed S] [CORPUS_DIR...]
//
// With LINTAS_FUZZ_LAST=FILE each input is written to FILE before it runs,
// so after a crash FILE holds the input that crashed (slower; for finding).
//
// The sanitizers do the finding; the driver only feeds inputs.

#include "tests/fuzz/FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Byte-level mutations of the kinds libFuzzer starts with: flips, inserts,
// erases, splices of another input, and a few "interesting" values that
// find boundary faults in number parsers.
Bytes Mutate(const Bytes& base, const std::vector<Bytes>& pool, std::mt19937_64& rng) {
    Bytes out = base;
    const int edits = 1 + static_cast<int>(rng() % 4);
    static const char* const TOKENS[] = {"0",    "-1",         "1e400",       "-1e400", "nan",    "NaN",
                                         "1e38", "2147483648", "-2147483649", "\"\"",   "[]",     "{}",
                                         "null", "true",       ":",           ",",      "\\u0000"};
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = out.empty() ? 0 : rng() % (out.size() + 1);
        switch (rng() % 6) {
        case 0: // flip a bit
            if (!out.empty()) out[rng() % out.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            break;
        case 1: // insert a random byte
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng()));
            break;
        case 2: // erase a run
            if (!out.empty()) {
                const std::size_t from = rng() % out.size();
                const std::size_t len = std::min<std::size_t>(out.size() - from, 1 + rng() % 16);
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(from),
                          out.begin() + static_cast<std::ptrdiff_t>(from + len));
            }
            break;
        case 3: { // insert a token
            const std::string token = TOKENS[rng() % std::size(TOKENS)];
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
            break;
        }
        case 4: { // splice part of another input
            if (pool.empty()) break;
            const Bytes& other = pool[rng() % pool.size()];
            if (other.empty()) break;
            const std::size_t from = rng() % other.size();
            const std::size_t len = std::min<std::size_t>(other.size() - from, 1 + rng() % 64);
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at),
                       other.begin() + static_cast<std::ptrdiff_t>(from),
                       other.begin() + static_cast<std::ptrdiff_t>(from + len));
            break;
        }
        default: // duplicate a run, which grows nesting and repetition
            if (!out.empty() && out.size() < 1 << 16) {
                const std::size_t from = rng() % out.size();
                const std::size_t len = std::min<std::size_t>(out.size() - from, 1 + rng() % 32);
                const Bytes run(out.begin() + static_cast<std::ptrdiff_t>(from),
                                out.begin() + static_cast<std::ptrdiff_t>(from + len));
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
            }
            break;
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    long runs = 2000;
    unsigned long long seed = 1;
    std::vector<std::filesystem::path> dirs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else
            dirs.emplace_back(arg);
    }
    if (const char* env = std::getenv("LINTAS_FUZZ_RUNS")) runs = std::strtol(env, nullptr, 10);

    std::vector<Bytes> corpus;
    for (const auto& dir : dirs) {
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end()); // directory order is not stable across machines
        for (const auto& file : files)
            corpus.push_back(ReadFile(file));
    }
    for (const Bytes& input : corpus)
        LLVMFuzzerTestOneInput(input.data(), input.size());

    std::mt19937_64 rng(seed);
    const Bytes empty;
    const char* last = std::getenv("LINTAS_FUZZ_LAST");
    for (long r = 0; r < runs; ++r) {
        const Bytes& base = corpus.empty() ? empty : corpus[rng() % corpus.size()];
        const Bytes input = Mutate(base, corpus, rng);
        if (last)
            std::ofstream(last, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(input.data()),
                       static_cast<std::streamsize>(input.size()));
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("fuzz: %zu corpus inputs and %ld mutated inputs ran clean (seed %llu)\n", corpus.size(), runs,
                seed);
    return 0;
}
