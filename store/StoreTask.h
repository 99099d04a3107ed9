#pragma once

#include <QString>
#include <array>

namespace kestrin {

// What a statement of the store was run to do, said as the whole first sentence of its failure
// ("Impossibile aggiungere una riga a %1 di %2"). The sentence is marked with
// QT_TRANSLATE_NOOP("StoreTask", …) where it is written, and translated, with its names put in,
// only when the statement fails: most never do, and rows are written one statement each.
class StoreTask
{
public:
    explicit StoreTask(const char* sentence) : m_sentence(sentence) {}
    StoreTask(const char* sentence, QString first)
        : m_sentence(sentence), m_names{std::move(first)}, m_count(1)
    {}
    StoreTask(const char* sentence, QString first, QString second)
        : m_sentence(sentence), m_names{std::move(first), std::move(second)}, m_count(2)
    {}
    StoreTask(const char* sentence, QString first, QString second, QString third)
        : m_sentence(sentence), m_names{std::move(first), std::move(second), std::move(third)},
          m_count(3)
    {}

    // The sentence in the staff's language, its names in place.
    QString describe() const;

private:
    const char* m_sentence;
    std::array<QString, 3> m_names;
    int m_count = 0; // names given, one per place in the sentence
};

// "<what>: <cause>", each part already in the staff's language (the cause may carry the
// backend's own text as it came).
QString FailedTask(const StoreTask& what, const QString& cause);

} // namespace kestrin
