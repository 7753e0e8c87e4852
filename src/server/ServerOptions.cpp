#include "server/ServerOptions.h"

#include "engine/io/KeyFile.h"

namespace server {

SharedKeys SharedKeys::Load(const std::filesystem::path& folder) {
    engine::KeyFile file(folder / "server-keys.json");
    return {.clientSecret = file.Secret("clientSecret", 24), .contentKey = file.Secret("contentKey", 16)};
}

} // namespace server
