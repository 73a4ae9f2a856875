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

// The whole file; all zeros when it is missing or shorter than 14400 bytes.
using TOrbFileBuffer = QByteArray;
TOrbFileBuffer ReadOrbFile(const QString& Path);

// The orb table of block k; zeros for a block beyond the file.
TOrbTable OrbBlock(const TOrbFileBuffer& Buffer, int K);

// The file bytes for the tables of the first 25 definitions (missing ones as zeros).
QByteArray PackOrbFile(const std::vector<TOrbTable>& Tables);
// Writes PackOrbFile atomically; false when it could not be written.
bool WriteOrbFile(const QString& Path, const std::vector<TOrbTable>& Tables);
