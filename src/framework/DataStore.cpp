#include "framework/DataStore.h"

namespace sl {

namespace {
std::shared_ptr<Prefs> g_store;
}

Prefs& DataStore::Store() {
    if (!g_store) g_store = std::make_shared<Prefs>();
    return *g_store;
}

void DataStore::bind(std::shared_ptr<Prefs> store) {
    g_store = std::move(store);
}

}  // namespace sl
