#include "RunDeflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvex {

namespace {

constexpr std::size_t kStoredMax = 65535;  // bytes of one stored block
// Data compressed with one set of codes: small enough to stay in cache between the counting
// pass and the writing pass, large enough that the codes' description costs little; whole
// stored blocks when it does not compress.
constexpr std::size_t kBandBytes = 4 * kStoredMax;
constexpr unsigned kMinRun = 3, kMaxRun = 258;
constexpr int kEndOfBlock = 256;
constexpr int kLitLenSymbols = 286;
constexpr int kCodeLengthSymbols = 19;
constexpr int kMaxBits = 15;            // longest literal/length code
constexpr int kMaxCodeLengthBits = 7;   // longest code of the code-length alphabet
constexpr int kDistanceCodes = 2;       // distance codes 0 (distance 1) and 1, one bit each
constexpr unsigned kBlockDynamic = 2;

// The order in which the code-length alphabet's own lengths are sent.
constexpr std::array<std::uint8_t, kCodeLengthSymbols> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                            11, 4,  12, 3, 13, 2, 14, 1, 15};

// The length symbol of each match length and its extra bits.
struct TLengthCode {
    std::uint16_t Symbol = 0;
    std::uint8_t ExtraBits = 0;
    std::uint8_t Extra = 0;
};

constexpr std::array<TLengthCode, kMaxRun + 1> MakeLengthCodes() {
    constexpr unsigned base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr unsigned extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<TLengthCode, kMaxRun + 1> codes{};
    for (unsigned s = 0; s < 29; ++s)
        for (unsigned k = 0; k < (1u << extra[s]) && base[s] + k <= kMaxRun; ++k)
            codes[base[s] + k] = {std::uint16_t(257 + s), std::uint8_t(extra[s]), std::uint8_t(k)};
    codes[kMaxRun] = {285, 0, 0};  // 258 has a symbol of its own (284 would reach it with 31)
    return codes;
}
constexpr std::array<TLengthCode, kMaxRun + 1> kLengthCodes = MakeLengthCodes();

unsigned ExtraBitsOf(int symbol) { return symbol < 265 || symbol == 285 ? 0 : unsigned(symbol - 261) / 4; }

// Bits are gathered least significant first, as deflate packs them, and stored 4 bytes at a
// time with an 8-byte store: the output needs a few bytes of slack past the stream.
class TBitWriter {
public:
    explicit TBitWriter(unsigned char* Out) : Start(Out), At(Out) {}

    // Count <= 32 bits.
    void Put(std::uint64_t Bits, unsigned Count) {
        Buffer |= Bits << Filled;
        Filled += Count;
        if (Filled >= 32) {
            std::memcpy(At, &Buffer, 8);  // little-endian hosts only; checked below
            At += 4;
            Buffer >>= 32;
            Filled -= 32;
        }
    }

    // Writes the pending bits, the last byte padded with zeros.
    void AlignToByte() {
        for (; Filled > 0; Filled = Filled > 8 ? Filled - 8 : 0) {
            *At++ = static_cast<unsigned char>(Buffer);
            Buffer >>= 8;
        }
        Buffer = 0;
    }

    void Bytes(const unsigned char* Data, std::size_t Size) {
        std::memcpy(At, Data, Size);
        At += Size;
    }

    unsigned BitInByte() const { return Filled % 8; }
    std::size_t Written() const { return std::size_t(At - Start); }

private:
    unsigned char* Start;
    unsigned char* At;
    std::uint64_t Buffer = 0;
    unsigned Filled = 0;
};
static_assert(std::endian::native == std::endian::little, "the bit writer stores its buffer little-endian");

// How many bytes from At on equal Value, not looking at End or beyond.
inline std::size_t RunLength(const unsigned char* Data, std::size_t At, std::size_t End, unsigned char Value) {
    std::size_t i = At;
#if defined(__SSE2__)
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(Value));
    for (; End - i >= 16; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Data + i));
        const unsigned equal = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)));
        if (equal != 0xFFFF) return i - At + unsigned(std::countr_one(equal));
    }
#else
    const std::uint64_t pattern = 0x0101010101010101ull * Value;
    for (; End - i >= 8; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, Data + i, 8);
        if (const std::uint64_t differ = word ^ pattern) return i - At + unsigned(std::countr_zero(differ)) / 8;
    }
#endif
    while (i < End && Data[i] == Value) ++i;
    return i - At;
}

// Splits Data[Begin, End) into literals and runs of the byte before (3 to 258 bytes a match),
// handing them to Sink. Both passes over a band use this, so they see the same symbols.
template <class Sink>
inline void Tokenise(const unsigned char* Data, std::size_t Begin, std::size_t End, Sink& sink) {
    std::size_t i = Begin;
    if (i == 0 && i < End) sink.Literal(Data[i++]);
    while (i < End) {
        const unsigned char previous = Data[i - 1];
        if (Data[i] != previous) {
            sink.Literal(Data[i++]);
            continue;
        }
        std::size_t run = RunLength(Data, i, End, previous);
        i += run;
        for (; run >= kMinRun; run -= std::min<std::size_t>(run, kMaxRun))
            sink.Match(unsigned(std::min<std::size_t>(run, kMaxRun)));
        for (; run > 0; --run) sink.Literal(previous);
    }
}

struct THistogram {
    std::array<std::uint32_t, kLitLenSymbols> Count{};
    void Literal(unsigned char Byte) { ++Count[Byte]; }
    void Match(unsigned Length) { ++Count[kLengthCodes[Length].Symbol]; }
};

// Huffman code lengths, none longer than MaxBits, for the symbols of Freq (length N); unused
// symbols get 0. At least two symbols get a code, so that every code is complete (a lone used
// symbol is paired with an unused one), as decoders demand of the code-length alphabet.
void CodeLengths(const std::uint32_t* Freq, int N, int MaxBits, std::uint8_t* Lengths) {
    std::fill(Lengths, Lengths + N, 0);
    std::array<std::uint16_t, kLitLenSymbols> symbols{};  // the coded symbols by rising frequency
    std::array<std::uint64_t, kLitLenSymbols> weight{};
    int m = 0;
    for (int s = 0; s < N; ++s)
        if (Freq[s] > 0) symbols[m++] = std::uint16_t(s);
    for (int s = 0; m < 2; ++s)
        if (Freq[s] == 0) symbols[m++] = std::uint16_t(s);
    std::sort(symbols.begin(), symbols.begin() + m, [&](int a, int b) {
        return Freq[a] != Freq[b] ? Freq[a] < Freq[b] : a < b;
    });
    for (int k = 0; k < m; ++k) weight[k] = std::max<std::uint64_t>(Freq[symbols[k]], 1);

    // Huffman's tree by two queues: the sorted leaves (nodes 0..m-1) and the inner nodes
    // (m..2m-2), which are made in order of rising weight.
    std::array<std::uint16_t, 2 * kLitLenSymbols> parent{};
    std::array<std::uint64_t, kLitLenSymbols> inner{};
    int leaf = 0, next = 0;
    const auto take = [&](int made) -> int {
        if (leaf < m && (next >= made || weight[leaf] <= inner[next])) return leaf++;
        return m + next++;
    };
    const auto weightOf = [&](int node) { return node < m ? weight[node] : inner[node - m]; };
    for (int made = 0; made < m - 1; ++made) {
        const int a = take(made), b = take(made);
        inner[made] = weightOf(a) + weightOf(b);
        parent[a] = parent[b] = std::uint16_t(m + made);
    }
    std::array<std::uint16_t, 2 * kLitLenSymbols> depth{};
    for (int node = 2 * m - 3; node >= 0; --node) depth[node] = std::uint16_t(depth[parent[node]] + 1);

    // Codes longer than MaxBits: the two deepest leaves move up, one of them pairing with a
    // shallower leaf that moves down; the code stays complete.
    std::array<int, kLitLenSymbols + 1> perLength{};
    int deepest = 0;
    for (int k = 0; k < m; ++k) {
        ++perLength[depth[k]];
        deepest = std::max<int>(deepest, depth[k]);
    }
    for (int bits = deepest; bits > MaxBits; --bits)
        while (perLength[bits] > 0) {
            int j = bits - 2;
            while (perLength[j] == 0) --j;
            perLength[bits] -= 2;
            perLength[bits - 1] += 1;
            perLength[j + 1] += 2;
            perLength[j] -= 1;
        }
    // The shortest codes to the most frequent symbols.
    int k = m - 1;
    for (int bits = 1; bits <= MaxBits; ++bits)
        for (int n = 0; n < perLength[bits]; ++n) Lengths[symbols[k--]] = std::uint8_t(bits);
}

// Canonical codes of the lengths, bit-reversed for the least-significant-first writer.
void CanonicalCodes(const std::uint8_t* Lengths, int N, std::uint16_t* Codes) {
    std::array<std::uint16_t, kMaxBits + 2> perLength{}, next{};
    for (int s = 0; s < N; ++s) ++perLength[Lengths[s]];
    perLength[0] = 0;
    unsigned code = 0;
    for (int bits = 1; bits <= kMaxBits; ++bits) {
        code = (code + perLength[bits - 1]) << 1;
        next[bits] = std::uint16_t(code);
    }
    for (int s = 0; s < N; ++s) {
        const int bits = Lengths[s];
        if (bits == 0) continue;
        unsigned c = next[bits]++, reversed = 0;
        for (int b = 0; b < bits; ++b, c >>= 1) reversed = (reversed << 1) | (c & 1);
        Codes[s] = std::uint16_t(reversed);
    }
}

// A dynamic block's codes and their description (the code lengths, run-length coded).
struct TBlockCodes {
    std::array<std::uint8_t, kLitLenSymbols> Lengths{};
    std::array<std::uint16_t, kLitLenSymbols> Codes{};
    int LitLenCount = 257;
    // The lengths of both alphabets as code-length symbols, with their repeat counts.
    std::array<std::uint8_t, kLitLenSymbols + kDistanceCodes> Items{}, ItemExtra{};
    int ItemCount = 0;
    std::array<std::uint8_t, kCodeLengthSymbols> ClLengths{};
    std::array<std::uint16_t, kCodeLengthSymbols> ClCodes{};
    int ClCount = 4;

    explicit TBlockCodes(const THistogram& h) {
        CodeLengths(h.Count.data(), kLitLenSymbols, kMaxBits, Lengths.data());
        CanonicalCodes(Lengths.data(), kLitLenSymbols, Codes.data());
        for (int s = kLitLenSymbols - 1; s >= LitLenCount; --s)
            if (Lengths[s] != 0) {
                LitLenCount = s + 1;
                break;
            }
        std::array<std::uint8_t, kLitLenSymbols + kDistanceCodes> all{};
        std::copy(Lengths.begin(), Lengths.begin() + LitLenCount, all.begin());
        const int total = LitLenCount + kDistanceCodes;
        for (int d = 0; d < kDistanceCodes; ++d) all[LitLenCount + d] = 1;
        const auto item = [&](int symbol, int extra) {
            Items[ItemCount] = std::uint8_t(symbol);
            ItemExtra[ItemCount++] = std::uint8_t(extra);
        };
        for (int i = 0; i < total;) {
            const std::uint8_t value = all[i];
            int run = 1;
            while (i + run < total && all[i + run] == value) ++run;
            i += run;
            if (value == 0) {
                for (; run >= 11; run -= std::min(run, 138)) item(18, std::min(run, 138) - 11);
                if (run >= 3) item(17, run - 3), run = 0;
            } else {
                item(value, 0);
                for (--run; run >= 3; run -= std::min(run, 6)) item(16, std::min(run, 6) - 3);
            }
            for (; run > 0; --run) item(value, 0);
        }
        std::array<std::uint32_t, kCodeLengthSymbols> clFreq{};
        for (int k = 0; k < ItemCount; ++k) ++clFreq[Items[k]];
        CodeLengths(clFreq.data(), kCodeLengthSymbols, kMaxCodeLengthBits, ClLengths.data());
        CanonicalCodes(ClLengths.data(), kCodeLengthSymbols, ClCodes.data());
        for (int k = kCodeLengthSymbols; k > 4; --k)
            if (ClLengths[kCodeLengthOrder[k - 1]] != 0) {
                ClCount = k;
                break;
            }
    }

    static unsigned ItemExtraBits(int symbol) { return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0; }

    std::uint64_t Bits(const THistogram& h) const {
        std::uint64_t bits = 3 + 5 + 5 + 4 + 3 * std::uint64_t(ClCount);
        for (int k = 0; k < ItemCount; ++k) bits += ClLengths[Items[k]] + ItemExtraBits(Items[k]);
        for (int s = 0; s < kLitLenSymbols; ++s) {
            // a match adds its extra bits and the one-bit distance code
            const unsigned more = s > kEndOfBlock ? ExtraBitsOf(s) + 1 : 0;
            bits += std::uint64_t(h.Count[s]) * (Lengths[s] + more);
        }
        return bits;
    }

    void WriteHeader(TBitWriter& w, bool final) const {
        w.Put((kBlockDynamic << 1) | (final ? 1 : 0), 3);
        w.Put(unsigned(LitLenCount - 257), 5);
        w.Put(unsigned(kDistanceCodes - 1), 5);
        w.Put(unsigned(ClCount - 4), 4);
        for (int k = 0; k < ClCount; ++k) w.Put(ClLengths[kCodeLengthOrder[k]], 3);
        for (int k = 0; k < ItemCount; ++k) {
            w.Put(ClCodes[Items[k]], ClLengths[Items[k]]);
            if (const unsigned extra = ItemExtraBits(Items[k])) w.Put(ItemExtra[k], extra);
        }
    }
};

// Writes a band's symbols with the block's codes; a match is one precomputed bit string
// (length code, extra bits, the distance code 0).
struct TSymbolWriter {
    TBitWriter& Out;
    const TBlockCodes& Codes;
    std::array<std::uint32_t, kMaxRun + 1> MatchBits{};
    std::array<std::uint8_t, kMaxRun + 1> MatchCount{};

    TSymbolWriter(TBitWriter& out, const TBlockCodes& codes) : Out(out), Codes(codes) {
        for (unsigned length = kMinRun; length <= kMaxRun; ++length) {
            const TLengthCode& c = kLengthCodes[length];
            const unsigned codeBits = Codes.Lengths[c.Symbol];
            if (codeBits == 0) continue;  // not used in this band
            MatchBits[length] = Codes.Codes[c.Symbol] | (std::uint32_t(c.Extra) << codeBits);
            MatchCount[length] = std::uint8_t(codeBits + c.ExtraBits + 1);  // distance code 0: a 0 bit
        }
    }
    void Literal(unsigned char Byte) { Out.Put(Codes.Codes[Byte], Codes.Lengths[Byte]); }
    void Match(unsigned Length) { Out.Put(MatchBits[Length], MatchCount[Length]); }
};

// Bits that Size bytes take as stored blocks, the writer being BitInByte into a byte.
std::uint64_t StoredBits(std::size_t Size, unsigned BitInByte) {
    std::uint64_t bits = 0;
    std::size_t left = Size;
    do {
        const std::size_t chunk = std::min(left, kStoredMax);
        bits += (BitInByte + 3 + 7) / 8 * 8 - BitInByte + 32 + 8 * std::uint64_t(chunk);
        BitInByte = 0;
        left -= chunk;
    } while (left > 0);
    return bits;
}

void WriteStored(TBitWriter& w, const unsigned char* Data, std::size_t Size, bool Final) {
    std::size_t left = Size;
    do {
        const std::size_t chunk = std::min(left, kStoredMax);
        left -= chunk;
        w.Put(Final && left == 0 ? 1 : 0, 3);
        w.AlignToByte();
        const unsigned char head[4] = {static_cast<unsigned char>(chunk), static_cast<unsigned char>(chunk >> 8),
                                       static_cast<unsigned char>(~chunk), static_cast<unsigned char>(~chunk >> 8)};
        w.Bytes(head, 4);
        w.Bytes(Data, chunk);
        Data += chunk;
    } while (left > 0);
}

}  // namespace

std::size_t ZlibRunsBound(std::size_t Size) {
    // Every band at most as large as stored: the data and 6 bytes per stored block; the zlib
    // header and checksum, the last byte's padding, 8 bytes of slack for the writer.
    const std::size_t blocks = Size / kStoredMax + Size / kBandBytes + 2;
    return Size + 6 * blocks + 2 + 4 + 1 + 8;
}

std::size_t ZlibRuns(const unsigned char* Data, std::size_t Size, unsigned char* Out) {
    Out[0] = 0x78;  // deflate, 32 KiB window
    Out[1] = 0x01;  // fastest compression; the header's check bits
    TBitWriter w(Out + 2);
    std::size_t begin = 0;
    do {
        const std::size_t end = std::min(Size, begin + kBandBytes);
        const bool final = end == Size;
        THistogram histogram;
        Tokenise(Data, begin, end, histogram);
        ++histogram.Count[kEndOfBlock];
        const TBlockCodes codes(histogram);
        if (codes.Bits(histogram) < StoredBits(end - begin, w.BitInByte())) {
            codes.WriteHeader(w, final);
            TSymbolWriter symbols(w, codes);
            Tokenise(Data, begin, end, symbols);
            w.Put(codes.Codes[kEndOfBlock], codes.Lengths[kEndOfBlock]);
        } else {
            WriteStored(w, Data + begin, end - begin, final);
        }
        begin = end;
    } while (begin < Size);
    w.AlignToByte();
    std::size_t size = 2 + w.Written();
    const std::uint32_t adler = libdeflate_adler32(1, Data, Size);
    for (int k = 0; k < 4; ++k) Out[size++] = static_cast<unsigned char>(adler >> (24 - 8 * k));
    return size;
}

}  // namespace orvex
