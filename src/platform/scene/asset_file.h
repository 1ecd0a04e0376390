#pragma once
// Asset kinds whose items are records in one text file under the asset folder, by name:
//   materials.json: {"Red": {"color": "#ff0000", "smoothness": 0.4}, ...}
// The file is read on the first look-up. A damaged file costs only what it describes: a faulty
// field keeps its default (logged with file and line), and when the whole file cannot be read,
// every name asked of it stands in as a default item, so the scenes that use it still load.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"

namespace fd {

// Reports the faults of one entry of an asset file to the log, with file and line.
class AssetFileContext : public LoadContext {
  public:
    AssetFileContext(std::string file, std::string entry, AssetLibrary& assets);
    void error(const JValue& at, std::string message) override;
    void defer(std::function<void(LoadContext&)> step) override;
    Object* resolve(const JValue& reference) override;
    AssetLibrary& assets() override { return assets_; }
    const ComponentRegistry& registry() override;

  private:
    std::string file_;
    std::string entry_;
    AssetLibrary& assets_;
};

struct AssetFileRead {
    std::optional<JValue> root;  // the file's top-level object
    // The file exists but cannot be used (unreadable, not JSON, not an object); logged.
    bool damaged = false;
};

// Nothing (and nothing logged) when the file does not exist.
AssetFileRead readAssetFile(const std::filesystem::path& file);

// Asset structs have a `name`; `describe` declares their other fields.
template <class A>
void addAssetFile(AssetLibrary& assets, const std::string& fileName,
                  void (*describe)(Describe<A>&)) {
    using Items = std::map<std::string, std::shared_ptr<A>, std::less<>>;
    auto items = std::make_shared<Items>();
    auto damaged = std::make_shared<bool>(false);
    auto once = std::make_shared<std::once_flag>();  // loaders run unlocked
    auto file = assets.root() / fileName;
    AssetLibrary* library = &assets;
    assets.setLoader<A>([=](std::string_view name) -> std::shared_ptr<A> {
        std::call_once(*once, [&] {
            Describe<A> description;
            describe(description);
            AssetFileRead read = readAssetFile(file);
            *damaged = read.damaged;
            if (read.damaged)
                log::error("{} is damaged: every {} it names is the default one", fileName,
                           AssetKind<A>::name);
            if (!read.root) return;
            for (auto& [entry, record] : read.root->members) {
                AssetFileContext ctx(fileName, entry, *library);
                auto asset = std::make_shared<A>();
                asset->name = entry;
                readRecord(description, record, *asset, ctx);
                items->emplace(entry, std::move(asset));
            }
        });
        if (auto it = items->find(name); it != items->end()) return it->second;
        if (!*damaged) return nullptr;
        auto standIn = std::make_shared<A>();
        standIn->name = std::string(name);
        return standIn;
    });
}

}  // namespace fd
