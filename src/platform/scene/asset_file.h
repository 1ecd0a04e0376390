#pragma once
// Asset kinds whose items are records in one text file under the asset folder, by name:
//   materials.json: {"Red": {"color": "#ff0000", "smoothness": 0.4}, ...}
// The file is read on the first look-up; faulty entries are logged and left out.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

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
    int errorCount() const { return errors_; }

  private:
    std::string file_;
    std::string entry_;
    AssetLibrary& assets_;
    int errors_ = 0;
};

// The file's top-level object; nothing (and nothing logged) when the file does not exist,
// nothing and a logged error when it is not a JSON object.
std::optional<JValue> readAssetFile(const std::filesystem::path& file);

// Asset structs have a `name`; `describe` declares their other fields.
template <class A>
void addAssetFile(AssetLibrary& assets, const std::string& fileName,
                  void (*describe)(Describe<A>&)) {
    using Items = std::map<std::string, std::shared_ptr<A>, std::less<>>;
    auto items = std::make_shared<Items>();
    auto once = std::make_shared<std::once_flag>();  // loaders run unlocked
    auto file = assets.root() / fileName;
    AssetLibrary* library = &assets;
    assets.setLoader<A>([=](std::string_view name) -> std::shared_ptr<A> {
        std::call_once(*once, [&] {
            Describe<A> description;
            describe(description);
            std::optional<JValue> root = readAssetFile(file);
            if (!root) return;
            for (auto& [entry, record] : root->members) {
                AssetFileContext ctx(fileName, entry, *library);
                auto asset = std::make_shared<A>();
                asset->name = entry;
                readRecord(description, record, *asset, ctx);
                if (ctx.errorCount() == 0) items->emplace(entry, std::move(asset));
            }
        });
        auto it = items->find(name);
        return it == items->end() ? nullptr : it->second;
    });
}

}  // namespace fd
