// The run encoder's zlib streams read back by zlib itself, which checks every code table, block
// and the Adler-32 sum: data shaped to hit the encoder's limits (runs around the longest match,
// data that does not compress next to data that does, input longer than one band of codes).
#include <zlib.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "RunDeflate.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct TPacked {
    Bytes Stream;
    bool SlackUntouched = true;  // the room past the stream's slack was not written
};

TPacked Pack(const Bytes& data) {
    const std::size_t bound = orvex::ZlibRunsBound(data.size());
    Bytes out(bound + 64, 0xA5);
    TPacked p;
    const std::size_t size = orvex::ZlibRuns(data.data(), data.size(), out.data());
    EXPECT_LE(size + 8, bound);
    for (std::size_t k = bound; k < out.size(); ++k) p.SlackUntouched &= out[k] == 0xA5;
    out.resize(size);
    p.Stream = std::move(out);
    return p;
}

Bytes Unpack(const Bytes& stream, std::size_t size) {
    Bytes back(size + 1);
    uLongf length = back.size();
    EXPECT_EQ(uncompress(back.data(), &length, stream.data(), uLong(stream.size())), Z_OK);
    back.resize(length);
    return back;
}

// Pseudo-random bytes: noise does not compress.
void AppendNoise(Bytes& data, std::size_t size, std::uint32_t& seed) {
    for (std::size_t k = 0; k < size; ++k) {
        seed = seed * 1664525u + 1013904223u;
        data.push_back(static_cast<unsigned char>(seed >> 24));
    }
}

TEST(RunDeflate, StreamsDecodeToTheDataForRunsAtTheLimitsAndMixedData) {
    std::uint32_t seed = 99;
    const auto runs = [](std::initializer_list<std::size_t> lengths) {
        Bytes data{7};
        unsigned char value = 1;
        for (std::size_t n : lengths) data.insert(data.end(), n, value++);
        return data;
    };
    Bytes noiseRunsNoise;  // stored blocks, then coded ones starting in mid-byte, then stored
    AppendNoise(noiseRunsNoise, 300'000, seed);
    noiseRunsNoise.insert(noiseRunsNoise.end(), 700'001, 0);
    AppendNoise(noiseRunsNoise, 70'000, seed);
    Bytes shortRuns;  // runs of 1 to 600 bytes over several bands, many crossing a band's end
    while (shortRuns.size() < 1'500'000) {
        seed = seed * 1664525u + 1013904223u;
        shortRuns.insert(shortRuns.end(), 1 + (seed >> 8) % 600, static_cast<unsigned char>(seed >> 28));
    }
    // Byte k occurring fib(k) times, shuffled: Huffman's codes would be up to 24 bits long.
    Bytes fibonacci;
    for (std::size_t k = 1, a = 1, b = 1; k <= 25; ++k, b = a + b, a = b - a) fibonacci.insert(fibonacci.end(), a, k);
    for (std::size_t k = fibonacci.size() - 1; k > 0; --k) {
        seed = seed * 1664525u + 1013904223u;
        std::swap(fibonacci[k], fibonacci[(seed >> 8) % (k + 1)]);
    }
    struct Case {
        const char* what;
        Bytes data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {42}},
        {"two equal bytes", {5, 5}},
        // each value repeated: a match of the run less its first byte, around the longest (258)
        {"runs at the longest match", runs({3, 4, 258, 259, 260, 261, 262, 516, 517, 518, 519, 2})},
        {"zeros over many bands", Bytes(3'000'000, 0)},
        {"noise, runs, noise", noiseRunsNoise},
        {"runs of 1 to 600 bytes", shortRuns},
        {"literals of Fibonacci frequencies", fibonacci},
    };
    for (const Case& c : cases) {
        const TPacked p = Pack(c.data);
        EXPECT_TRUE(p.SlackUntouched) << c.what;
        EXPECT_EQ(Unpack(p.Stream, c.data.size()), c.data) << c.what;
    }
}

TEST(RunDeflate, RunsShrinkAndNoiseCostsNoMoreThanStoredBlocks) {
    // A longest match at best costs 2 bits (length and distance codes of 1 bit): 969 bytes.
    EXPECT_LT(Pack(Bytes(1'000'000, 0)).Stream.size(), 1'100u);
    std::uint32_t seed = 3;
    Bytes noise;
    AppendNoise(noise, 1'000'000, seed);
    // the data, 5 bytes for each stored block of at most 65,535 bytes, the zlib header and sum
    EXPECT_LE(Pack(noise).Stream.size(), noise.size() + 5 * (noise.size() / 65'535 + 1) + 6);
}

}  // namespace
