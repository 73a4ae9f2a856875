#include <dlfcn.h>

#include <cstring>
#include <map>
#include <string>

#include "WindowModule.h"

namespace orvex {

namespace {

struct TLoaded {
    const TProgramModule* Module = nullptr;
    QString Failure;
};

TLoaded Load(const char* File) {
    TLoaded r;
    // Looked up through the program's own library path, so a build and an installation each
    // find their own copy.
    void* handle = dlopen(File, RTLD_NOW | RTLD_LOCAL);
    const auto entry = handle ? reinterpret_cast<TProgramModuleEntry>(dlsym(handle, kModuleEntry)) : nullptr;
    const TProgramModule* found = entry ? entry() : nullptr;
    if (!found) {
        const char* why = dlerror();
        r.Failure = QStringLiteral("Не удалось загрузить библиотеку программы %1: %2")
                        .arg(QString::fromLatin1(File),
                             why ? QString::fromLocal8Bit(why) : QStringLiteral("нет точки входа"));
    } else if (std::strcmp(found->Version, ORVEX_VERSION) != 0) {
        r.Failure = QStringLiteral("Библиотека программы %1 другой версии (%2, программа %3); "
                                   "переустановите программу.")
                        .arg(QString::fromLatin1(File), QString::fromLatin1(found->Version),
                             QStringLiteral(ORVEX_VERSION));
    } else {
        r.Module = found;
    }
    return r;
}

}  // namespace

const TProgramModule* LoadProgramModule(const char* File, QString& Error) {
    static std::map<std::string, TLoaded> loaded;
    auto it = loaded.find(File);
    if (it == loaded.end()) it = loaded.emplace(File, Load(File)).first;
    if (!it->second.Module) Error = it->second.Failure;
    return it->second.Module;
}

}  // namespace orvex
