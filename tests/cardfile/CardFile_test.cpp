// The card file on real SQLite files: storing sets, search, schema versions, refused files and
// two programs writing at once.
#include <thread>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "CardFixture.h"
#include "CardSchema.h"

using namespace orvex;

namespace {

TCardSet SevenChartSet() {
    TCardSet set;
    set.AspectMode = 5;
    for (int k = 1; k <= 7; ++k) {
        TCardChart c;
        c.Event = SampleEvent(k);
        c.Kind = k;
        c.ReturnBody = k == 6 ? 101 : (k == 7 ? 102 : 0);
        set.Charts.push_back(c);
    }
    return set;
}

qint64 CountRows(TCardFile& f, const char* table) {
    QSqlQuery q(f.Database());
    q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    q.next();
    return q.value(0).toLongLong();
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QStringList Names(const TResult<std::vector<TCardEntry>>& r) {
    QStringList names;
    if (r.Ok())
        for (const TCardEntry& e : *r) names << e.Name;
    return names;
}

}  // namespace

TEST_F(CardTest, SevenChartSetReadsBackEqualAfterReopen) {
    TCardSet saved = SevenChartSet();
    {
        auto f = OpenOk(FilePath());
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->Save(saved).Ok());
        EXPECT_GT(saved.Id, 0);
        for (const TCardChart& c : saved.Charts) EXPECT_GT(c.Event.Id, 0);
    }
    auto f = OpenOk(FilePath());
    ASSERT_TRUE(f);
    auto loaded = f->Load(saved.Id);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().toStdString();
    EXPECT_TRUE(*loaded == saved);
    ASSERT_EQ(loaded->Charts.size(), 7u);
    EXPECT_EQ(loaded->Charts[6].Event.Latitude, saved.Charts[6].Event.Latitude);  // bit for bit
    EXPECT_EQ(loaded->Charts[3].Event.Notes, QStringLiteral("заметка 4\nвторая строка"));
}

TEST_F(CardTest, UpdatingASetReplacesItsChartsAndDropsUnusedEvents) {
    auto f = OpenOk(FilePath());
    ASSERT_TRUE(f);
    TCardSet set = SevenChartSet();
    ASSERT_TRUE(f->Save(set).Ok());
    const QDateTime created = set.Created;
    set.Charts.resize(2);
    set.Charts[1].Event.Name = QStringLiteral("Транзит на сегодня");
    ASSERT_TRUE(f->Save(set).Ok());
    EXPECT_EQ(set.Created, created);
    EXPECT_EQ(CountRows(*f, "events"), 2);
    EXPECT_EQ(CountRows(*f, "chart_sets"), 1);
    auto loaded = f->Load(set.Id);
    ASSERT_TRUE(loaded.Ok());
    EXPECT_TRUE(*loaded == set);
    EXPECT_EQ(Names(f->Search(QStringLiteral("транзит"))), QStringList{set.Charts[0].Event.Name});
    EXPECT_TRUE(Names(f->Search(QStringLiteral("Москва-5"))).isEmpty()) << "deleted event still found";
}

TEST_F(CardTest, ADeletedSetIsStoredAgainUnderItsOldId) {
    auto f = OpenOk(FilePath());
    ASSERT_TRUE(f);
    TCardSet set = SevenChartSet();
    ASSERT_TRUE(f->Save(set).Ok());
    const TCardSet before = set;
    ASSERT_TRUE(f->Remove(set.Id).Ok());
    EXPECT_FALSE(f->Load(set.Id).Ok());
    EXPECT_EQ(CountRows(*f, "events"), 0);
    ASSERT_TRUE(f->Save(set).Ok());
    EXPECT_EQ(set.Id, before.Id);
    auto loaded = f->Load(before.Id);
    ASSERT_TRUE(loaded.Ok());
    EXPECT_EQ(loaded->Charts, set.Charts);
    EXPECT_EQ(loaded->Created, before.Created);
}

TEST_F(CardTest, InvalidValuesAreRefusedAndNothingIsWritten) {
    auto f = OpenOk(FilePath());
    ASSERT_TRUE(f);
    TCardSet set = SevenChartSet();
    set.Charts[3].Event.Month = 2;
    set.Charts[3].Event.Day = 30;
    const TCardStatus st = f->Save(set);
    EXPECT_FALSE(st.Ok());
    EXPECT_TRUE(st.Error.contains(QStringLiteral("Карта 4"))) << st.Error.toStdString();
    EXPECT_EQ(set.Id, 0);
    EXPECT_EQ(CountRows(*f, "events"), 0);
    set = SevenChartSet();
    set.LunarRing = true;  // seven charts and the ring do not fit
    EXPECT_FALSE(f->Save(set).Ok());
}

TEST_F(CardTest, SearchFoldsCaseAndYoAndFindsPlacesAndNotes) {
    auto f = OpenOk(FilePath());
    ASSERT_TRUE(f);
    auto add = [&](const QString& name, const QString& place, const QString& notes) {
        TCardSet s;
        TCardChart c;
        c.Event = SampleEvent(1);
        c.Event.Name = name;
        c.Event.Place = place;
        c.Event.Notes = notes;
        s.Charts.push_back(c);
        const TCardStatus st = f->Save(s);
        ASSERT_TRUE(st.Ok()) << st.Error.toStdString();
    };
    add(QStringLiteral("Алёна Фёдорова"), QStringLiteral("Санкт-Петербург"), QStringLiteral("клиентка с 2019"));
    add(QStringLiteral("Семён Ежов"), QStringLiteral("Ростов-на-Дону"), QStringLiteral("Свадьба, выбор даты"));
    add(QStringLiteral("José Müller"), QStringLiteral("Zürich"), QString());
    struct Case {
        const char* query;
        QStringList expected;
    };
    const QStringList alena{QStringLiteral("Алёна Фёдорова")};
    const QStringList semen{QStringLiteral("Семён Ежов")};
    const QStringList jose{QStringLiteral("José Müller")};
    const Case cases[] = {
        {"алена", alena},               // е finds ё
        {"АЛЁНА", alena},               // capitals
        {"федоР", alena},
        {"СЕМЕН", semen},
        {"ёжов", semen},                // ё finds е
        {"петерб", alena},              // part of a place name
        {"дону", semen},
        {"свадьба", semen},             // a word of the notes
        {"клиентка 2019", alena},       // every word must match
        {"клиентка свадьба", {}},
        {"jose muller", jose},          // Latin accents
        {"ZURICH", jose},
        {"\"ал*", alena},               // query syntax characters are plain text
        {"нет такого", {}},
    };
    for (const Case& c : cases) {
        const auto r = f->Search(QString::fromUtf8(c.query));
        ASSERT_TRUE(r.Ok()) << c.query << ": " << r.Error().toStdString();
        EXPECT_EQ(Names(r), c.expected) << "query " << c.query;
    }
    EXPECT_EQ(Names(f->Search(QString())).size(), 3);
    // With a limit, the newest matches, sorted by name.
    EXPECT_EQ(Names(f->Search(QString(), 2)), (QStringList{QStringLiteral("José Müller"), QStringLiteral("Семён Ежов")}));
}

TEST_F(CardTest, VersionOneFileIsMigratedAfterABackup) {
    const QString path = FilePath();
    {
        // A file as version 1 wrote it: the tables without the search index.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& sql : CardSchemaStep(1)) ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO events (name, year, month, day, hour, minute, second, zone, place, latitude, "
            "longitude, notes, created, modified) VALUES ('Ёлкина Анна', 1985, 3, 8, 7, 30, 0, 3, "
            "'Тверь', 56.86, 35.9, 'старая запись', '2020-01-01T00:00:00.000Z', '2020-01-01T00:00:00.000Z')")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO chart_sets (created, modified) VALUES "
                                          "('2020-01-01T00:00:00.000Z', '2020-01-01T00:00:00.000Z')")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO set_charts VALUES (1, 0, 1, 1, 0)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO set_charts VALUES (1, 1, 1, 10, 105)")));  // Mars return
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA application_id = %1").arg(TCardFile::ApplicationId)));
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = 1")));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));

    auto f = OpenOk(path);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->BackupPath(), path + QStringLiteral(".v1.bak"));
    EXPECT_EQ(Names(f->Search(QStringLiteral("елкина"))), QStringList{QStringLiteral("Ёлкина Анна")});
    EXPECT_EQ(Names(f->Search(QStringLiteral("старая"))).size(), 1);
    auto set = f->Load(1);
    ASSERT_TRUE(set.Ok()) << set.Error().toStdString();
    ASSERT_EQ(set->Charts.size(), 2u);
    EXPECT_EQ(set->Charts[1].Kind, 10);
    EXPECT_EQ(set->Charts[1].ReturnBody, 105);
    EXPECT_EQ(set->Charts[1].Event.Notes, QStringLiteral("старая запись"));
    QSqlQuery q(f->Database());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), TCardFile::SchemaVersion);
    q.finish();
    f.reset();

    // The backup is the version-1 file with its record.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bak"));
        db.setDatabaseName(path + QStringLiteral(".v1.bak"));
        ASSERT_TRUE(db.open());
        QSqlQuery b(db);
        ASSERT_TRUE(b.exec(QStringLiteral("PRAGMA user_version")) && b.next());
        EXPECT_EQ(b.value(0).toInt(), 1);
        ASSERT_TRUE(b.exec(QStringLiteral("SELECT name FROM events")) && b.next());
        EXPECT_EQ(b.value(0).toString(), QStringLiteral("Ёлкина Анна"));
        b.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bak"));
}

TEST_F(CardTest, RefusedFilesStayUntouched) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* message;
    };
    auto sqlite = [](const QString& path, const QStringList& statements) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            for (const QString& s : statements) q.exec(s);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("make"));
    };
    const Case cases[] = {
        {"text file",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray("Иванов;1980-01-01;Москва\n").repeated(200));
         },
         "повреждён"},
        {"cut in half",
         [&](const QString& p) {
             sqlite(p, {});
             {
                 auto full = TCardFile::Open(p);
                 ASSERT_TRUE(full.Ok());
                 std::vector<TCardSet> many(300, SevenChartSet());
                 ASSERT_TRUE((*full)->SaveAll(many).Ok());
                 (*full)->Database().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                 (*full)->Database().exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
             }
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.resize(f.size() / 2));
         },
         "повреждён"},
        {"another program's database",
         [&](const QString& p) { sqlite(p, {QStringLiteral("CREATE TABLE invoices (id INTEGER, total REAL)")}); },
         "не является картотекой"},
        {"newer version",
         [&](const QString& p) {
             sqlite(p, {QStringLiteral("CREATE TABLE events (id INTEGER)"),
                        QStringLiteral("PRAGMA application_id = %1").arg(TCardFile::ApplicationId),
                        QStringLiteral("PRAGMA user_version = %1").arg(TCardFile::SchemaVersion + 1)});
         },
         "более новой версией"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = FilePath(QStringLiteral("refused%1.sqlite").arg(n++));
        c.make(path);
        const QByteArray before = FileBytes(path);
        auto r = TCardFile::Open(path);
        ASSERT_FALSE(r.Ok()) << c.name;
        EXPECT_TRUE(r.Error().contains(QString::fromUtf8(c.message))) << c.name << ": " << r.Error().toStdString();
        EXPECT_TRUE(r.Error().contains(QStringLiteral("не изменён"))) << c.name;
        EXPECT_EQ(FileBytes(path), before) << c.name;
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal"))) << c.name;
    }
}

TEST_F(CardTest, TwoConnectionsWriteAtOnceWithoutLosingASave) {
    const QString path = FilePath();
    ASSERT_TRUE(OpenOk(path));
    constexpr int PerWriter = 40;
    std::vector<QString> errors(2);
    auto writer = [&](int w) {
        auto f = TCardFile::Open(path, {20000});
        if (!f.Ok()) {
            errors[w] = f.Error();
            return;
        }
        for (int i = 0; i < PerWriter && errors[w].isEmpty(); ++i) {
            TCardSet s = SevenChartSet();
            s.Charts.resize(2);
            s.Charts[0].Event.Name = QStringLiteral("писатель%1 номер%2").arg(w).arg(i);
            const TCardStatus st = (*f)->Save(s);
            if (!st.Ok()) errors[w] = st.Error;
        }
    };
    std::thread a(writer, 0), b(writer, 1);
    a.join();
    b.join();
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();
    auto f = OpenOk(path);
    ASSERT_TRUE(f);
    EXPECT_EQ(*f->Count(), 2 * PerWriter);
    EXPECT_EQ(CountRows(*f, "events"), 4 * PerWriter);
    EXPECT_EQ(f->Search(QStringLiteral("писатель1"))->size(), size_t(PerWriter));
}

TEST_F(CardTest, ALockHeldTooLongGivesAClearMessageAndTheSaveCanBeRepeated) {
    const QString path = FilePath();
    auto holder = OpenOk(path);
    auto waiter = OpenOk(path, 200);
    ASSERT_TRUE(holder && waiter);
    QSqlQuery lock(holder->Database());
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
    TCardSet s = SevenChartSet();
    const TCardStatus st = waiter->Save(s);
    ASSERT_FALSE(st.Ok());
    EXPECT_TRUE(st.Error.contains(QStringLiteral("занята другой программой"))) << st.Error.toStdString();
    EXPECT_EQ(s.Id, 0);
    // Reading goes on while the other program writes.
    EXPECT_TRUE(waiter->Search(QStringLiteral("петр")).Ok());
    ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
    EXPECT_TRUE(waiter->Save(s).Ok());
}
