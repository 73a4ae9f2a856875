// The libraries that paint are loaded when needed: the picture library loads and offers its
// drawing, a missing library and one of another version are refused with one Russian message,
// and a library is loaded once.
#include <gtest/gtest.h>

#include "WindowModule.h"

using namespace orvex;

TEST(ProgramModule, PictureLibraryLoadsOnce) {
    QString error;
    const TProgramModule* module = LoadProgramModule(ORVEX_PICTURE_MODULE, error);
    ASSERT_NE(module, nullptr) << error.toStdString();
    EXPECT_NE(module->DrawChartPictures, nullptr);
    EXPECT_EQ(module->RunWindow, nullptr);
    EXPECT_EQ(LoadProgramModule(ORVEX_PICTURE_MODULE, error), module);
}

TEST(ProgramModule, MissingOrOtherVersionIsRefused) {
    const struct {
        const char* file;
        const char* message;
    } rows[] = {
        {"liborvex_no_such_library.so", "Не удалось загрузить библиотеку программы liborvex_no_such_library.so"},
        {ORVEX_OTHER_VERSION_MODULE, "другой версии (0.0.1"},
    };
    for (const auto& r : rows) {
        QString error;
        EXPECT_EQ(LoadProgramModule(r.file, error), nullptr) << r.file;
        EXPECT_TRUE(error.contains(QString::fromUtf8(r.message))) << error.toStdString();
        QString again;
        EXPECT_EQ(LoadProgramModule(r.file, again), nullptr);
        EXPECT_EQ(again, error);
    }
}
