// Class-wide access to the preference store that holds the saved game.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/Prefs.h"

namespace sl {

class DataStore {
  public:
    // The active run's store, which every read and write goes to; the app binds the save file at
    // start, and until then (as in tests) an in-memory store stands in. It ends with the run.
    static Prefs& Store();
    static void bind(std::shared_ptr<Prefs> store);
    // Forgets which faulty keys were already told, as a new store does.
    static void resetWarnings();

    static void setInt(const std::string& name, int value) { Store().setInt(name, value); }
    static void setFloat(const std::string& name, float value) { Store().setFloat(name, value); }
    static void setString(const std::string& name, const std::string& value) {
        Store().setString(name, value);
    }
    // A key with a rule (StoredValues) reads as `startValue` when it is absent or holds no whole
    // number, and as the nearest value in its range when it is outside it; either fault is told
    // once per key through the store's warnings.
    static int getInt(const std::string& name, int startValue);
    static float getFloat(const std::string& name, float startValue) {
        return Store().getFloat(name, startValue);
    }
    static std::string getString(const std::string& name, const std::string& startValue) {
        return Store().getString(name, startValue);
    }
    static void deleteData(const std::string& value) { Store().deleteKey(value); }
    static void deleteAll() { Store().deleteAll(); }
};

}  // namespace sl
