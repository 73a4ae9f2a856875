// The binary orb file "aspect.asp": 25 blocks of 576 bytes, no header. Block k holds the orb
// table of the k-th section of "aspects5.ini": 12 columns x 12 categories x 2 variants of
// little-endian signed 16-bit orbs in minutes of arc (column outermost, variant innermost).
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "Superman.h"

inline constexpr int OrbBlockCount = 25;
inline constexpr int OrbBlockSize = 576;
inline constexpr int OrbFileSize = OrbBlockCount * OrbBlockSize;  // 14400

// The whole file as it is, at most one byte beyond 14400 (a longer file is not an orb file
// either); empty when it cannot be read.
using TOrbFileBuffer = QByteArray;
TOrbFileBuffer ReadOrbFile(const QString& Path);

// Orbs wider than half the circle (minutes of arc) are not orbs: a file holding one, or a
// negative one, is damaged.
inline constexpr int MaxOrbMinutes = 180 * 60;

// Why the bytes cannot be an orb file (not 14400 bytes long, an orb below 0 or beyond
// MaxOrbMinutes), or an empty text.
QString OrbFileProblem(const QByteArray& Bytes);

// The orb table of block k; zeros for a block beyond the file.
TOrbTable OrbBlock(const TOrbFileBuffer& Buffer, int K);

// The file bytes for the tables of the first 25 definitions (missing ones as zeros).
QByteArray PackOrbFile(const std::vector<TOrbTable>& Tables);
// Writes PackOrbFile atomically; false when it could not be written.
bool WriteOrbFile(const QString& Path, const std::vector<TOrbTable>& Tables);
