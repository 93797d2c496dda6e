#include <editor_core/core/KeyNames.h>

#include <QChar>
#include <QString>
#include <QVector>

namespace core {

namespace {

bool isNameCharacter(char32_t character)
{
    return QChar::isPrint(character) && !QChar::isSpace(character);
}

// The character's upper case where it is one character; 0 where it takes more ("ß" gives "SS").
char32_t upperCase(char32_t character)
{
    const QVector<uint> upper = QString::fromUcs4(&character, 1).toUpper().toUcs4();
    return upper.size() == 1 ? char32_t(upper.front()) : 0;
}

} // namespace

KeyNames::KeyNames(const std::map<uint32_t, char32_t> &typed)
{
    // The first key to type a character owns it.
    std::unordered_map<char32_t, uint32_t> owners;
    for (const auto &[place, character] : typed) {
        if (isNameCharacter(character))
            owners.emplace(character, place);
    }
    std::unordered_map<char32_t, int> upper_counts;
    for (const auto &[character, place] : owners)
        ++upper_counts[upperCase(character)];
    for (const auto &[character, place] : owners) {
        const char32_t upper = upperCase(character);
        const bool own_upper = upper != 0 && upper_counts[upper] == 1
            && (upper == character || owners.find(upper) == owners.end());
        names_.emplace(place, own_upper ? upper : character);
    }
}

char32_t KeyNames::name(uint32_t place) const
{
    const auto it = names_.find(place);
    return it == names_.end() ? 0 : it->second;
}

} // namespace core
