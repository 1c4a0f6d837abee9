// The save store's file: whatever a save.db holds (a damaged page, a foreign
// database, values of any bytes), opening it and reading every kind of value
// ends in a value, a missing key or a store error, and the store still
// takes writes. Inputs that don't start like an SQLite file are taken as the
// bytes of one stored value and decoded as each kind.
#include <cstring>
#include <fstream>

#include "engine/store/SaveStore.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

// Test record with a string, numbers, a flag and a nested list. The member order matters: the
// seeds build it with brace lists such as {"egg", 2, 0.5f, true, {"a", "b"}}, which fill the
// members from top to bottom.
struct Slot {
  std::string itemID;
  int amount = 0;
  float weight = 0;
  bool owned = false;
  std::vector<std::string> tags;
  static void Reflect(eng::FieldList<Slot>& f) {
    f.Field("itemID", &Slot::itemID)
        .Field("amount", &Slot::amount)
        .Field("weight", &Slot::weight)
        .Field("owned", &Slot::owned)
        .Field("tags", &Slot::tags);
  }
};

struct Pen {
  std::string id;
  std::vector<Slot> slots;
  static void Reflect(eng::FieldList<Pen>& f) { f.Field("id", &Pen::id).Field("slots", &Pen::slots); }
};

// These are the keys MakeSeeds saves under, so a key renamed on one side only leaves its seeded
// value unread.
const char* kKeys[] = {"int", "float", "string", "bools", "slots", "pen", "pens"};

template <class T>
void TryLoad(eng::SaveStore& store, const char* key) {
  // Only a store error is an accepted failure. Any other exception passes through to the
  // MustNotThrow wrapper in LLVMFuzzerTestOneInput.
  try {
    (void)store.Load<T>(key, T{});
  } catch (const eng::SaveStoreError&) {  // a type error among them
  }
}

void ReadEveryKind(eng::SaveStore& store) {
  // Each key is read as every type, not just the one it was saved as: 7 keys by 8 types is 56
  // loads a pass, and most of them ask for the wrong kind.
  for (const char* key : kKeys) {
    TryLoad<int>(store, key);
    TryLoad<float>(store, key);
    TryLoad<bool>(store, key);
    TryLoad<std::string>(store, key);
    TryLoad<std::vector<bool>>(store, key);
    TryLoad<std::vector<Slot>>(store, key);
    TryLoad<Pen>(store, key);
    TryLoad<std::vector<Pen>>(store, key);
  }
}

template <class T>
void TryDecode(const eng::StoredValue& v) {
  static const std::string key = "fuzz", file = "fuzz";
  try {
    T value = eng::StoreCodec<T>::Decode(v, eng::DecodeContext{key, file, nullptr});
    // What decodes encodes again and reads back.
    eng::StoredValue again = eng::StoreCodec<T>::Encode(value);
    (void)eng::StoreCodec<T>::Decode(again, eng::DecodeContext{key, file, nullptr});
  } catch (const eng::SaveStoreError&) {
  }
}

void MakeSeeds() {
  fs::path file = fuzz::ScratchDir() / "seed.db";
  {
    // The inner scope closes the store before the file is read back as raw bytes below.
    eng::SaveStore store(file);
    store.Save("int", 250);
    store.Save("float", 55.5f);
    store.Save("string", std::string("Budi"));
    store.Save("bools", std::vector<bool>{true, false, true});
    store.Save("slots", std::vector<Slot>{{"egg", 2, 0.5f, true, {"a", "b"}}, {"meat", 5, 1, false, {}}});
    store.Save("pen", Pen{"pen0", {{"raptor", 1, 2, true, {"x"}}}});
    store.Save("pens", std::vector<Pen>{{"pen0", {}}, {"pen1", {{"trex", 3, 4, false, {}}}}});
    store.Flush();
  }
  std::ifstream in(file, std::ios::binary);
  fuzz::WriteSeed("save.db", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  fuzz::WriteSeed("value_slots", eng::StoreCodec<std::vector<Slot>>::Encode({{"egg", 2, 0.5f, true, {"a"}}}).bytes);
  fuzz::WriteSeed("value_pens", eng::StoreCodec<std::vector<Pen>>::Encode({{"pen0", {{"m", 1, 2, true, {}}}}}).bytes);
  fuzz::WriteSeed("value_bools", eng::StoreCodec<std::vector<bool>>::Encode({true, false}).bytes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // libFuzzer calls this once before the first input. With a seed directory set, the process
  // writes the seeds and exits, so no fuzzing starts.
  if (!fuzz::SeedDir().empty()) {
    MakeSeeds();
    std::exit(0);
  }
  fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::MustNotThrow([&] {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Empty input fails it and is decoded as a value.
    if (bytes.rfind("SQLite format 3", 0) != 0) {
      for (auto column : {eng::StoredValue::Column::Blob, eng::StoredValue::Column::Text}) {
        eng::StoredValue v;
        v.column = column;
        v.bytes = bytes;
        TryDecode<std::vector<bool>>(v);
        TryDecode<std::vector<Slot>>(v);
        TryDecode<Pen>(v);
        TryDecode<std::vector<Pen>>(v);
        TryDecode<std::string>(v);
      }
      return;
    }
    const fs::path dir = fuzz::ScratchDir() / "store";
    // Each input gets an empty directory, so side files SQLite left beside an earlier save.db
    // can't affect this run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "save.db";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    eng::SaveStore store(file);
    ReadEveryKind(store);
    // These writes stand outside any catch, so even a store error here reaches MustNotThrow.
    store.Save("int", 1);
    store.Save("slots", std::vector<Slot>{{"egg", 1, 1, true, {}}});
    store.Flush();
    ReadEveryKind(store);
  });
  return 0;
}
