// Reading and writing the binary orb file.
#include "OrbFile.h"

#include <QFile>
#include <QFileInfo>

#include "IniFile.h"

TOrbFileBuffer ReadOrbFile(const QString& Path) {
    QFile f(Path);
    if (!QFileInfo(Path).isFile() || !f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.read(OrbFileSize + 1);
}

QString OrbFileProblem(const QByteArray& Bytes) {
    if (Bytes.size() != OrbFileSize)
        return Bytes.size() > OrbFileSize ? QStringLiteral("он длиннее %1 байт").arg(OrbFileSize)
                                          : QStringLiteral("в нём %1 байт вместо %2").arg(Bytes.size()).arg(OrbFileSize);
    for (int k = 0; k < OrbBlockCount; ++k) {
        const TOrbTable t = OrbBlock(Bytes, k);
        for (const auto& column : t)
            for (const auto& category : column)
                for (const int16_t orb : category)
                    if (orb < 0 || orb > MaxOrbMinutes)
                        return QStringLiteral("в блоке %1 орбис %2' вне пределов 0..%3'").arg(k).arg(orb).arg(MaxOrbMinutes);
    }
    return QString();
}

TOrbTable OrbBlock(const TOrbFileBuffer& Buffer, int K) {
    TOrbTable t{};
    if (K < 0 || K >= OrbBlockCount || Buffer.size() < (K + 1) * OrbBlockSize) return t;
    const auto* p = reinterpret_cast<const unsigned char*>(Buffer.constData()) + K * OrbBlockSize;
    for (int c = 0; c < 12; ++c)
        for (int g = 0; g < 12; ++g)
            for (int v = 0; v < 2; ++v) {
                const int at = 48 * c + 4 * g + 2 * v;
                t[c][g][v] = static_cast<int16_t>(uint16_t(p[at]) | (uint16_t(p[at + 1]) << 8));
            }
    return t;
}

QByteArray PackOrbFile(const std::vector<TOrbTable>& Tables) {
    QByteArray bytes(OrbFileSize, '\0');
    auto* p = reinterpret_cast<unsigned char*>(bytes.data());
    for (int k = 0; k < OrbBlockCount && k < int(Tables.size()); ++k)
        for (int c = 0; c < 12; ++c)
            for (int g = 0; g < 12; ++g)
                for (int v = 0; v < 2; ++v) {
                    const int at = k * OrbBlockSize + 48 * c + 4 * g + 2 * v;
                    const auto x = static_cast<uint16_t>(Tables[k][c][g][v]);
                    p[at] = x & 0xFF;
                    p[at + 1] = x >> 8;
                }
    return bytes;
}

bool WriteOrbFile(const QString& Path, const std::vector<TOrbTable>& Tables) {
    return orvex::WriteFileAtomically(Path, PackOrbFile(Tables));
}
