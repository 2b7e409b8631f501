#pragma once
// The process-wide cache of one kind of model, by name in any case. Cached
// models live until the application's exit: descriptions keep plain
// pointers to them.
#include <memory>

#include "base/StringKey.h"
#include "base/TByValueMap.h"
#include "platform/CString.h"

template <class Model>
class ModelCache {
public:
    // The cached model of that name, else a new one that load fills and
    // that is cached when load answers true. A refused model is deleted and
    // leaves the cache as it was.
    template <class Load>
    static Model* get(const CString& name, Load&& load)
    {
        Map*& models = map();
        if (models == nullptr)
            models = new Map();
        Model* cached = nullptr;
        if (models->lookup(StringKey(name), cached))
            return cached;
        auto model = std::make_unique<Model>();
        if (!load(*model))
            return nullptr;
        models->setAt(StringKey(name), model.get());
        return model.release();
    }
    static void clear()
    {
        delete map();
        map() = nullptr;
    }
    static int count() { return map() != nullptr ? map()->getCount() : 0; }

private:
    using Map = TByValueMap<StringKey, Model, 1>;
    static Map*& map()
    {
        static Map* s_map = nullptr;
        return s_map;
    }
};
