#pragma once

#include "resources/AssetBundleLoadAssetOperation.h"

// Loads the pack manifest and hands it to the pack manager; polled until the manifest is in place. A pack
// without a manifest asset ends the operation with an error instead of handing over nothing.
class AssetBundleLoadManifestOperation : public AssetBundleLoadAssetOperation {
public:
    using AssetBundleLoadAssetOperation::AssetBundleLoadAssetOperation;

    bool Update() override;

    std::string_view typeName() const noexcept override { return "AssetBundleLoadManifestOperation"; }
};
