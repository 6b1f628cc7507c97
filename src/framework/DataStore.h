// Class-wide access to the preference store that holds the saved game.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/Prefs.h"

class DataStore {
  public:
    // The store every read and write goes to; the app binds the save file at start, and until then
    // (as in tests) an in-memory store stands in.
    static sl::Prefs& Store();
    static void Bind(std::shared_ptr<sl::Prefs> store);

    static void SetInt(const std::string& name, int value) { Store().setInt(name, value); }
    static void SetFloat(const std::string& name, float value) { Store().setFloat(name, value); }
    static void SetString(const std::string& name, const std::string& value) {
        Store().setString(name, value);
    }
    static int GetInt(const std::string& name, int startValue) { return Store().getInt(name, startValue); }
    static float GetFloat(const std::string& name, float startValue) {
        return Store().getFloat(name, startValue);
    }
    static std::string GetString(const std::string& name, const std::string& startValue) {
        return Store().getString(name, startValue);
    }
    static void DeleteData(const std::string& value) { Store().deleteKey(value); }
    static void DeleteAll() { Store().deleteAll(); }
};
