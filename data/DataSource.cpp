/*
 * Holds two borrowed pointers, so whatever is bound must outlive its use here or be cleared first.
 */
#include "data/DataSource.h"

namespace game {

rt::Resources* DataSource::resources_ = nullptr;
rt::Log* DataSource::log_ = nullptr;

void DataSource::Bind(rt::Resources* resources, rt::Log* log) {
    resources_ = resources;
    log_ = log;
}

void DataSource::resetStatics() {
    resources_ = nullptr;
    log_ = nullptr;
}

}  // namespace game
