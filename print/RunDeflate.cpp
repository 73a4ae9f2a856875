#include "RunDeflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvex {

namespace {

constexpr std::size_t kStoredMax = 65535;  // bytes of one stored block
// Data compressed with one set of codes: small enough that its tokens stay in cache until they
// are written, large enough that the codes' description costs little; whole stored blocks when
// it does not compress.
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
    codes[kMaxRun] = {285, 0, 0};  // 258 has a symbol of its own; 284's range ends at 257
    return codes;
}
constexpr std::array<TLengthCode, kMaxRun + 1> kLengthCodes = MakeLengthCodes();

unsigned ExtraBitsOf(int symbol) { return symbol < 265 || symbol == 285 ? 0 : unsigned(symbol - 261) / 4; }

// Bits are gathered least significant first, as deflate packs them; each flush stores the
// whole 8-byte buffer and moves on by the bytes completed, so the output needs a few bytes of
// slack past the stream. After a flush fewer than 8 bits wait.
class TBitWriter {
public:
    explicit TBitWriter(unsigned char* Out) : Start(Out), At(Out) {}

    // Count <= 32 bits.
    void Put(std::uint64_t Bits, unsigned Count) {
        Buffer |= Bits << Filled;
        Filled += Count;
        Flush();
    }

    // The tokens of a band, each as the bit string Bits[token] of Counts[token] bits (at most
    // 28 bits, so that two fit between flushes).
    void PutTokens(const std::uint16_t* Tokens, std::size_t Count, const std::uint32_t* Bits,
                   const std::uint8_t* Counts) {
        std::uint64_t buffer = Buffer;
        unsigned filled = Filled;
        unsigned char* at = At;
        const auto flush = [&] {
            std::memcpy(at, &buffer, 8);
            at += filled >> 3;
            buffer >>= filled & ~7u;
            filled &= 7;
        };
        std::size_t k = 0;
        for (; k + 2 <= Count; k += 2) {
            const unsigned t0 = Tokens[k], t1 = Tokens[k + 1];
            buffer |= std::uint64_t(Bits[t0]) << filled;
            filled += Counts[t0];
            buffer |= std::uint64_t(Bits[t1]) << filled;
            filled += Counts[t1];
            flush();
        }
        if (k < Count) {
            buffer |= std::uint64_t(Bits[Tokens[k]]) << filled;
            filled += Counts[Tokens[k]];
            flush();
        }
        Buffer = buffer;
        Filled = filled;
        At = at;
    }

    // Writes the waiting bits, the last byte padded with zeros.
    void AlignToByte() {
        if (Filled > 0) *At++ = static_cast<unsigned char>(Buffer);
        Buffer = 0;
        Filled = 0;
    }

    void Bytes(const unsigned char* Data, std::size_t Size) {
        std::memcpy(At, Data, Size);
        At += Size;
    }

    unsigned BitInByte() const { return Filled; }
    std::size_t Written() const { return std::size_t(At - Start); }

private:
    void Flush() {
        std::memcpy(At, &Buffer, 8);  // little-endian hosts only; checked below
        At += Filled >> 3;
        Buffer >>= Filled & ~7u;
        Filled &= 7;
    }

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
    const auto equal16 = [&](std::size_t k) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Data + k)), pattern);
    };
    const auto mask = [](__m128i equal) { return unsigned(_mm_movemask_epi8(equal)); };
    // Most runs are short: 16 bytes first, then 64 at a time through long ones.
    if (End - i >= 16) {
        if (const unsigned m = mask(equal16(i)); m != 0xFFFF) return unsigned(std::countr_one(m));
        for (i += 16; End - i >= 64; i += 64) {
            const __m128i all = _mm_and_si128(_mm_and_si128(equal16(i), equal16(i + 16)),
                                              _mm_and_si128(equal16(i + 32), equal16(i + 48)));
            if (mask(all) != 0xFFFF) break;
        }
        for (; End - i >= 16; i += 16)
            if (const unsigned m = mask(equal16(i)); m != 0xFFFF) return i - At + unsigned(std::countr_one(m));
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

// Token of a literal: its byte; of a match: kMatchToken + its length.
constexpr unsigned kMatchToken = 256;
constexpr unsigned kTokenKinds = kMatchToken + kMaxRun + 1;

struct THistogram {
    std::array<std::uint32_t, kLitLenSymbols> Count{};
};

// The stream's Adler-32 sums. Over a band they are kept unreduced: a band's bytes cannot carry
// them past 64 bits (at most about 2^45).
constexpr std::uint32_t kAdlerBase = 65521;
static_assert(kBandBytes <= 1u << 20, "the band's Adler-32 sums must fit 64 bits unreduced");
struct TAdler {
    std::uint32_t A = 1, B = 0;
};

// Splits Data[Begin, End) into literals and runs of the byte before (3 to 258 bytes a match) as
// tokens, and counts their symbols. Returns the number of tokens, at most End - Begin. Adds the
// bytes to Sums, a run at once: n bytes v add n v to A, and n A + v n (n + 1) / 2 to B.
std::size_t Tokenise(const unsigned char* Data, std::size_t Begin, std::size_t End, std::uint16_t* Tokens,
                     THistogram& h, TAdler& Sums) {
    std::uint16_t* t = Tokens;
    std::size_t i = Begin;
    std::uint64_t a = Sums.A, b = Sums.B;
    const auto token = [&](unsigned char byte) {
        ++h.Count[byte];
        *t++ = byte;
    };
    const auto literal = [&](unsigned char byte) {
        token(byte);
        a += byte;
        b += a;
    };
    if (i == 0 && i < End) literal(Data[i++]);
    unsigned char previous = i > 0 && i < End ? Data[i - 1] : 0;  // held here: the token stores may alias the data
    while (i < End) {
        if (Data[i] != previous) {
            previous = Data[i++];
            literal(previous);
            continue;
        }
        std::size_t run = RunLength(Data, i, End, previous);
        i += run;
        b += run * a + previous * (run * (run + 1) / 2);
        a += run * previous;
        if (run >= kMaxRun) {
            const std::size_t longest = run / kMaxRun;
            h.Count[kLengthCodes[kMaxRun].Symbol] += std::uint32_t(longest);
            t = std::fill_n(t, longest, std::uint16_t(kMatchToken + kMaxRun));
            run -= longest * kMaxRun;
        }
        if (run >= kMinRun) {
            ++h.Count[kLengthCodes[run].Symbol];
            *t++ = std::uint16_t(kMatchToken + run);
            run = 0;
        }
        for (; run > 0; --run) token(previous);
    }
    Sums = {std::uint32_t(a % kAdlerBase), std::uint32_t(b % kAdlerBase)};
    return std::size_t(t - Tokens);
}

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
        std::uint32_t c = next[bits]++;  // reversed in halves, pairs, nibbles, bytes
        c = ((c >> 1) & 0x5555) | ((c & 0x5555) << 1);
        c = ((c >> 2) & 0x3333) | ((c & 0x3333) << 2);
        c = ((c >> 4) & 0x0F0F) | ((c & 0x0F0F) << 4);
        c = ((c >> 8) & 0x00FF) | ((c & 0x00FF) << 8);
        Codes[s] = std::uint16_t(c >> (16 - bits));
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

// Each token's bit string in a band's codes: a literal's code; a match's length code, extra
// bits and the distance code 0 (one 0 bit), at most 21 bits.
struct TTokenBits {
    std::array<std::uint32_t, kTokenKinds> Bits{};
    std::array<std::uint8_t, kTokenKinds> Counts{};

    explicit TTokenBits(const TBlockCodes& codes) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            Bits[byte] = codes.Codes[byte];
            Counts[byte] = codes.Lengths[byte];
        }
        for (unsigned length = kMinRun; length <= kMaxRun; ++length) {
            const TLengthCode& c = kLengthCodes[length];
            const unsigned codeBits = codes.Lengths[c.Symbol];
            if (codeBits == 0) continue;  // not used in this band
            Bits[kMatchToken + length] = codes.Codes[c.Symbol] | (std::uint32_t(c.Extra) << codeBits);
            Counts[kMatchToken + length] = std::uint8_t(codeBits + c.ExtraBits + 1);
        }
    }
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
    // At most one token a byte; pages of it are touched only as far as a band's tokens reach.
    const std::unique_ptr<std::uint16_t[]> tokens(new std::uint16_t[std::min(Size, kBandBytes)]);
    TAdler sums;
    std::size_t begin = 0;
    do {
        const std::size_t end = std::min(Size, begin + kBandBytes);
        const bool final = end == Size;
        THistogram histogram;
        const std::size_t count = Tokenise(Data, begin, end, tokens.get(), histogram, sums);
        ++histogram.Count[kEndOfBlock];
        const TBlockCodes codes(histogram);
        if (codes.Bits(histogram) < StoredBits(end - begin, w.BitInByte())) {
            codes.WriteHeader(w, final);
            const TTokenBits bits(codes);
            w.PutTokens(tokens.get(), count, bits.Bits.data(), bits.Counts.data());
            w.Put(codes.Codes[kEndOfBlock], codes.Lengths[kEndOfBlock]);
        } else {
            WriteStored(w, Data + begin, end - begin, final);
        }
        begin = end;
    } while (begin < Size);
    w.AlignToByte();
    std::size_t size = 2 + w.Written();
    const std::uint32_t adler = sums.B << 16 | sums.A;
    for (int k = 0; k < 4; ++k) Out[size++] = static_cast<unsigned char>(adler >> (24 - 8 * k));
    return size;
}

}  // namespace orvex
