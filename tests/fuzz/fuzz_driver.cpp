// Runs a fuzz target without libFuzzer: random mutations of the seed files, a fixed number of
// runs, repeatable from its seed. Usage: fuzz_<target> SEED_DIR [--runs N] [--seed S]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Defined by the fuzz target linked with this driver; the C linkage and the name are those
// libFuzzer expects, so one target serves both.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Pieces of the scene format, so mutations reach past the parser into the loader.
const char* const kTokens[] = {
    "{",
    "}",
    "[",
    "]",
    ",",
    ":",
    "\"",
    "null",
    "true",
    "-1",
    "1e999",
    "0.5",
    "\"#",
    "\"#a\"",
    "\"id\"",
    "\"include\"",
    "\"prefab\"",
    "\"overrides\"",
    "\"components\"",
    "\"children\"",
    "\"type\"",
    "\"Probe\"",
    "\"Counter\"",
    "\"target\"",
    "\"op\"",
    "\"arg\"",
    "//",
    "/*",
    "*/",
    "\n",
    "\\u0000",
    "\"../x\"",
    "\"door\"",
    "\"part.json\"",
};

// Keeps the files in the order the directory is listed. main() picks them by index, so repeating a
// run needs the same files in the same order as well as the same seed.
std::vector<std::string> readSeeds(const std::filesystem::path& dir) {
    std::vector<std::string> seeds;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        seeds.push_back(text.str());
    }
    return seeds;
}

// Makes one random edit in place. Each case also has to cope with an empty string, since earlier
// deletions may have left one.
void mutate(std::string& s, std::mt19937_64& rng) {
    // Gives 0 to n - 1, and 0 for n = 0, where n - 1 would wrap round to the largest size_t.
    auto pick = [&](size_t n) {
        return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0;
    };
    // Draws 0 to 5 but only 0 to 3 have a case, so 4 and 5 both insert a token, which makes that
    // twice as likely as any other edit.
    switch (pick(6)) {
        case 0:  // flip a byte
            // The mask is 1 to 255, not 0, so the byte really changes.
            if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 + pick(255));
            break;
        case 1:  // insert a random byte
            s.insert(s.begin() + pick(s.size() + 1), static_cast<char>(pick(256)));
            break;
        case 2: {  // delete a range
            // The position may equal the size, which erase() accepts; it removes 0 to 15 bytes and
            // stops at the end of the string.
            size_t at = pick(s.size() + 1);
            s.erase(at, pick(16));
            break;
        }
        case 3: {  // duplicate a range
            size_t at = pick(s.size() + 1);
            // Copied out first, because the insertion shifts the bytes it came from.
            std::string part = s.substr(at, pick(64));
            s.insert(pick(s.size() + 1), part);
            break;
        }
        default:  // insert a token of the format
            s.insert(pick(s.size() + 1), kTokens[pick(std::size(kTokens))]);
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_DIR [--runs N] [--seed S]\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    long runs = 2000;
    uint64_t seed = 1;
    // Reads options in pairs, so a last option without a value is ignored, as is an unknown name
    // together with its value.
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--runs")
            runs = std::strtol(argv[i + 1], nullptr, 10);
        else if (option == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    std::vector<std::string> seeds = readSeeds(dir);
    if (seeds.empty()) {
        std::fprintf(stderr, "no seed files in %s\n", dir.c_str());
        return 2;
    }
    // The seeds run unchanged first and are not counted in the runs, so a seed that fails by
    // itself shows before any mutation.
    for (auto& s : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    // This one generator decides seed choice, edit count and edits, so adding or removing a single
    // draw changes everything after it.
    std::mt19937_64 rng(seed);
    for (long run = 0; run < runs; ++run) {
        std::string input = seeds[rng() % seeds.size()];
        // One to eight edits: a remainder of 0 gives one, 7 gives eight.
        for (int m = 1 + static_cast<int>(rng() % 8); m > 0; --m)
            mutate(input, rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    // Reached only if no call ended the process, so a crash shows as an abnormal exit and this
    // line is not printed.
    std::printf("%ld runs from %zu seeds (seed %llu): no crash\n", runs, seeds.size(),
                static_cast<unsigned long long>(seed));
    return 0;
}
