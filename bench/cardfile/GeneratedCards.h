// A card file the size of a large practice for the benchmarks: sets of one natal chart each,
// names, places and notes drawn from Russian word lists by a fixed seed.
#pragma once

#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include <QTemporaryDir>

#include "CardFile.h"

namespace orvex::bench {

const char* const Surnames[] = {"Иванов", "Смирнов", "Кузнецов", "Попов", "Васильев", "Петров", "Соколов",
                                "Михайлов", "Новиков", "Фёдоров", "Морозов", "Волков", "Алексеев", "Лебедев",
                                "Семёнов", "Егоров", "Павлов", "Козлов", "Степанов", "Николаев", "Орлов",
                                "Андреев", "Макаров", "Никитин", "Захаров", "Зайцев", "Соловьёв", "Борисов",
                                "Яковлев", "Григорьев", "Романов", "Воробьёв", "Сергеев", "Кузьмин", "Фролов",
                                "Александров", "Дмитриев", "Королёв", "Гусев", "Киселёв", "Ильин", "Максимов",
                                "Поляков", "Сорокин", "Виноградов", "Ковалёв", "Белов", "Медведев", "Антонов",
                                "Тарасов", "Жуков", "Баранов", "Филиппов", "Комаров", "Давыдов", "Беляев",
                                "Герасимов", "Богданов", "Осипов", "Сидоров"};
const char* const Given[] = {"Александр", "Алёна", "Анна", "Борис", "Валентина", "Виктор", "Галина", "Дмитрий",
                             "Екатерина", "Елена", "Иван", "Ирина", "Кирилл", "Ксения", "Лев", "Людмила",
                             "Мария", "Михаил", "Наталья", "Николай", "Ольга", "Павел", "Пётр", "Светлана",
                             "Сергей", "Татьяна", "Фёдор", "Юлия", "Юрий", "Яна"};
const char* const Places[] = {"Москва", "Санкт-Петербург", "Новосибирск", "Екатеринбург", "Казань",
                              "Нижний Новгород", "Челябинск", "Самара", "Омск", "Ростов-на-Дону", "Уфа",
                              "Красноярск", "Пермь", "Воронеж", "Волгоград", "Краснодар", "Саратов", "Тюмень",
                              "Ижевск", "Барнаул", "Иркутск", "Хабаровск", "Ярославль", "Владивосток",
                              "Томск", "Оренбург", "Кемерово", "Рязань", "Астрахань", "Пенза", "Минск",
                              "Киев", "Рига", "Вильнюс", "Таллин", "Алматы", "Ташкент", "Тбилиси", "Ереван",
                              "Баку"};
const char* const NoteWords[] = {"консультация", "клиент", "свадьба", "переезд", "ректификация", "семья",
                                 "работа", "здоровье", "повторно", "рекомендация", "дети", "путешествие"};

template <class T, size_t N>
inline QString Pick(const T (&items)[N], std::mt19937& rng) {
    return QString::fromUtf8(items[rng() % N]);
}

inline TCardSet RandomSet(std::mt19937& rng) {
    TCardChart c;
    TCardEvent& e = c.Event;
    const bool woman = rng() % 2;
    QString surname = Pick(Surnames, rng);
    if (woman) surname += QStringLiteral("а");
    e.Name = surname + QLatin1Char(' ') + Pick(Given, rng);
    e.Sex = woman;
    e.Topic = QStringLiteral("рождение");
    e.Year = 1920 + int(rng() % 100);
    e.Month = 1 + int(rng() % 12);
    e.Day = 1 + int(rng() % 28);
    e.Hour = int(rng() % 24);
    e.Minute = int(rng() % 60);
    e.Zone = 2 + int(rng() % 8);
    e.Place = Pick(Places, rng);
    e.Latitude = 40 + (rng() % 2000) / 100.0;
    e.Longitude = 20 + (rng() % 12000) / 100.0;
    e.Notes = Pick(NoteWords, rng) + QLatin1Char(' ') + Pick(NoteWords, rng);
    TCardSet s;
    s.Charts.push_back(c);
    return s;
}

// Count generated sets in a new card file in a temporary folder, stored 10,000 to a transaction.
struct TGeneratedCardFile {
    QTemporaryDir Dir;
    std::unique_ptr<TCardFile> File;
    explicit TGeneratedCardFile(int Count) {
        auto r = TCardFile::Open(Dir.filePath(QString::fromLatin1(CardFileName)));
        if (!r.Ok()) throw std::runtime_error(r.Error().toStdString());
        File = std::move(*r);
        std::mt19937 rng(17);
        for (int done = 0; done < Count;) {
            std::vector<TCardSet> sets;
            for (; done < Count && sets.size() < 10000; ++done) sets.push_back(RandomSet(rng));
            if (const TCardStatus st = File->SaveAll(sets); !st.Ok()) throw std::runtime_error(st.Error.toStdString());
        }
    }
};

}  // namespace orvex::bench
