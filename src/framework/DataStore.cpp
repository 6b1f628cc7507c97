#include "framework/DataStore.h"

namespace {
std::shared_ptr<sl::Prefs> g_store;
}

sl::Prefs& DataStore::Store() {
    if (!g_store) g_store = std::make_shared<sl::Prefs>();
    return *g_store;
}

void DataStore::Bind(std::shared_ptr<sl::Prefs> store) {
    g_store = std::move(store);
}
