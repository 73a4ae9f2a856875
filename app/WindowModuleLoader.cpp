#include <dlfcn.h>

#include <cstring>

#include "WindowModule.h"

namespace orvex {

const TWindowModule* LoadWindowModule(QString& Error) {
    static const TWindowModule* module = nullptr;
    static QString failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // Looked up through the program's own library path, so a build and an installation each
        // find their own copy.
        void* handle = dlopen(kWindowModuleFile, RTLD_NOW | RTLD_LOCAL);
        const auto entry = handle ? reinterpret_cast<TWindowModuleEntry>(dlsym(handle, kWindowModuleEntry)) : nullptr;
        const TWindowModule* found = entry ? entry() : nullptr;
        if (!found) {
            const char* why = dlerror();
            failure = QStringLiteral("Не удалось загрузить библиотеку окна программы %1: %2")
                          .arg(QString::fromLatin1(kWindowModuleFile),
                               why ? QString::fromLocal8Bit(why) : QStringLiteral("нет точки входа"));
        } else if (std::strcmp(found->Version, ORVEX_VERSION) != 0) {
            failure = QStringLiteral("Библиотека окна программы %1 другой версии (%2, программа %3); "
                                     "переустановите программу.")
                          .arg(QString::fromLatin1(kWindowModuleFile), QString::fromLatin1(found->Version),
                               QStringLiteral(ORVEX_VERSION));
        } else {
            module = found;
        }
    }
    if (!module) Error = failure;
    return module;
}

}  // namespace orvex
