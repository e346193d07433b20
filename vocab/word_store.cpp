/*
 * Formats the browsing position, such as 3/554; a new store gives 0/0.
 */
#include "word_store.h"

namespace tangora {

std::string WordStore::position() const
{
    return std::to_string(cursor_) + '/' + std::to_string(wordCount_);
}

} // namespace tangora
