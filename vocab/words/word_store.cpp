#include "vocab/words/word_store.h"

#include <cstdlib>
#include <new>

namespace tangora {

WordStore::WordStore() : entries_(static_cast<Entry *>(std::calloc(capacity + 1, sizeof(Entry))))
{
    if (!entries_) {
        throw std::bad_alloc();
    }
}

void WordStore::FreeEntries::operator()(Entry *entries) const { std::free(entries); }

std::string WordStore::position() const
{
    return std::to_string(cursor_) + '/' + std::to_string(wordCount_);
}

} // namespace tangora
