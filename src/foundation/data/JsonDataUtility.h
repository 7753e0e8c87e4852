#pragma once

#include "extensions/collections/JsonHelper.h"
#include "foundation/Prelude.h"

/// Reads and writes JSON texts and files. A file that is missing, or cannot be read or written, is
/// logged and gives nothing or false; a text that does not fit its type throws `JsonError`.
namespace foundation::JsonDataUtility {

std::optional<std::string> LoadFromResources(const std::string& assetName);
std::optional<std::string> LoadFromPersistentDataPath(const std::string& assetName);
std::optional<std::string> LoadFromFile(const std::filesystem::path& path);

/// The contents are text or any other bytes.
bool SaveToPersistentDataPath(const std::string& assetName, std::string_view contents);
bool SaveToFile(const std::filesystem::path& path, std::string_view contents);

template <class T>
T JsonToData(std::string_view json) {
    return ReadJson<T>(Json::Parse(json));
}

template <class T>
std::optional<std::vector<T>> JsonToDataList(std::string_view json) {
    return JsonHelper::FromJson<T>(json);
}

template <class T>
std::string DataToJson(const T& data) {
    return WriteJson(data).Dump();
}

template <class T>
std::optional<T> LoadFromResources(const std::string& assetName) {
    const auto text = LoadFromResources(assetName);
    return text ? std::optional(JsonToData<T>(*text)) : std::nullopt;
}

/// The file must exist.
template <class T>
T LoadFromPersistentDataPath(const std::string& assetName) {
    return JsonToData<T>(LoadFromPersistentDataPath(assetName).value_or(""));
}

template <class T>
std::optional<std::vector<T>> LoadFromPersistentDataPathAsList(const std::string& assetName) {
    return JsonToDataList<T>(LoadFromPersistentDataPath(assetName).value_or(""));
}

template <Described T>
bool SaveToPersistentDataPath(const std::string& assetName, const T& data) {
    return SaveToPersistentDataPath(assetName, DataToJson(data));
}

} // namespace foundation::JsonDataUtility
