/*
 * Simulates an in-app store whose purchases survive a restart. The constructor loads the catalogue
 * and the saved state, and Initialize joins the catalogue with the game's definitions to make the
 * products on sale. A successful purchase runs from InitiatePurchase through Purchased and Deliver
 * to the listener, and ends in ConfirmPendingPurchase. Scheduled answers hold a weak reference and
 * check it first, because the store may be gone when they run. Whatever changes _state has to be
 * followed by SaveState, or the next run will not know of it.
 */
#include "platform/sdk/Store.h"

#include "platform/base/Log.h"
#include "platform/io/Files.h"
#include "platform/json/JsonText.h"
#include "platform/sdk/ISdkFaces.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

namespace Platform {

namespace {

std::string FailureName(PurchaseFailure reason) { return std::string(Enums::NameOf(reason).value_or("Unknown")); }

// A consumable can be bought again, so owning it is not remembered.
bool KeepsReceipt(StoreProductType type) { return type != StoreProductType::Consumable; }

// Small files written by the game itself, still read with caps.
Json::JsonCaps SmallFileCaps() {
    Json::JsonCaps caps;
    caps.maxTextSize = 1u << 20;
    caps.maxDepth = 8;
    caps.maxArrayLength = 10'000;
    return caps;
}

} // namespace

std::string_view ProductTypeName(StoreProductType type) { return Enums::NameOf(type).value_or("Consumable"); }

std::optional<StoreProductType> ParseProductType(std::string_view text) {
    std::optional<StoreProductType> type = Enums::Parse<StoreProductType>(text);
    return type && Enums::IsDefined(*type) ? type : std::nullopt;
}

// Both are in memory before any Initialize, since AddProducts takes prices from the one and
// receipts from the other.
Store::Store(SdkContext& context) : _context(context) {
    LoadCatalogue();
    LoadState();
}

void Store::LoadCatalogue() {
    const std::filesystem::path file = _context.contentFolder / CatalogueFile;
    // An empty content folder counts as no catalogue, so a bare file name is never looked up in
    // the working directory.
    std::optional<std::string> text = _context.contentFolder.empty() ? std::nullopt : Files::TryReadText(file);
    if (!text) {
        Log::Warning("No store catalogue at " + file.string() + "; the store has no products.");
        return;
    }
    try {
        const Json::Value json = Json::Parse(*text, SmallFileCaps());
        for (const auto& item : json.at("products")) {
            Listed listed;
            listed.id = item.at("id").get<std::string>();
            // value() throws on an unknown type. One bad item therefore loses the whole catalogue:
            // the catch below also clears the items read before it.
            listed.type = ParseProductType(item.at("type").get<std::string>()).value();
            listed.price = Decimal::Parse(item.at("price").get<std::string>());
            listed.currency = item.value("currency", std::string());
            listed.priceText = item.value("price_text", std::string());
            _catalogue.push_back(std::move(listed));
        }
    } catch (const std::exception& e) {
        Log::Error("The store catalogue " + file.string() + " could not be read: " + e.what());
        _catalogue.clear();
    }
}

void Store::LoadState() {
    if (_context.dataFolder.empty()) {
        return;
    }
    const std::filesystem::path file = _context.dataFolder / StateFile;
    std::optional<std::string> text = Files::TryReadText(file);
    if (!text) {
        return;
    }
    try {
        const Json::Value json = Json::Parse(*text, SmallFileCaps());
        // Filled apart from _state, so a failure halfway leaves the store with its empty default
        // and not with half a file.
        State state;
        for (const auto& receipt : json.at("receipts")) {
            state.receipts.push_back(receipt.get<std::string>());
        }
        for (const auto& item : json.at("unconfirmed")) {
            state.unconfirmed.push_back(StoreTransaction{item.at("transaction").get<std::string>(), item.at("product").get<std::string>(),
                                                         item.at("receipt").get<std::string>()});
        }
        // Transaction numbers start at 1: a stored 0 or -5 becomes 1, while a stored 42 stays 42.
        state.next = std::max<int64_t>(1, json.at("next").get<int64_t>());
        _state = std::move(state);
    } catch (const std::exception& e) {
        // Kept for a person to look at; the store starts afresh.
        Log::Error("The store state " + file.string() + " could not be read (" + e.what() + "); it is moved aside.");
        // Without this the next SaveState would replace the unreadable file.
        Files::MoveAside(file);
    }
}

void Store::SaveState() {
    if (_context.dataFolder.empty()) {
        return;
    }
    Json::Value json;
    json["receipts"] = _state.receipts;
    // Made an array explicitly, so that an empty list is written as [] and not as null.
    Json::Value unconfirmed = Json::Value::array();
    for (const StoreTransaction& t : _state.unconfirmed) {
        unconfirmed.push_back({{"transaction", t.transactionId}, {"product", t.productId}, {"receipt", t.receipt}});
    }
    json["unconfirmed"] = std::move(unconfirmed);
    json["next"] = _state.next;
    const std::filesystem::path file = _context.dataFolder / StateFile;
    try {
        Files::CreateFolders(file.parent_path());
        Files::ReplaceAtomically(file, Json::Dump(json, true));
    } catch (const std::exception& e) {
        // A failed save does not stop the purchase. Memory stays ahead of the file until a later
        // save, which writes the whole state again.
        Log::Error(std::string("The store state could not be saved: ") + e.what());
    }
}

void Store::AddProducts(const std::vector<StoreProductDefinition>& products) {
    for (const StoreProductDefinition& definition : products) {
        auto listed = std::find_if(_catalogue.begin(), _catalogue.end(), [&](const Listed& l) { return l.id == definition.id; });
        if (listed == _catalogue.end()) {
            Log::Warning("The store has no product " + definition.id + ".");
            continue;
        }
        StoreProduct product;
        product.id = definition.id;
        // Type and payouts come from the caller's definition; price, currency and price text come
        // from the catalogue.
        product.type = definition.type;
        product.payouts = definition.payouts;
        product.localizedPrice = listed->price;
        product.isoCurrencyCode = listed->currency;
        product.localizedPriceString = listed->priceText;
        product.hasReceipt = std::find(_state.receipts.begin(), _state.receipts.end(), definition.id) != _state.receipts.end();
        // Adding an id again refreshes its entry in place, so _products holds each id once and
        // keeps its order.
        auto existing = std::find_if(_products.begin(), _products.end(), [&](const StoreProduct& p) { return p.id == product.id; });
        if (existing != _products.end()) {
            *existing = std::move(product);
        } else {
            _products.push_back(std::move(product));
        }
    }
}

void Store::Initialize(const std::vector<StoreProductDefinition>& products, IStoreListener* listener) {
    // The answer below reads _listener when it runs, not now, so clearing or replacing the
    // listener in the meantime takes effect.
    _listener = listener;
    _context.records.Record("store.init", {{"products", std::to_string(products.size())}});
    // "store next" outcomes are the purchases': initialisation takes only the settings.
    const SdkPlan plan = _context.script.Next({"store", "init", "ok", "fail", [](std::string_view) { return false; }});
    if (plan.outcome == "hang") {
        return;
    }
    WeakRef<Store> self = _life.Weak(this);
    // Only "ok" succeeds; any other word except "hang" is a failure.
    const bool ok = plan.outcome == "ok";
    _context.answers.After(plan.latency, [self, ok, products] {
        if (!self) {
            return;
        }
        Store& store = *self.Get();
        // A failure counts only until the first success. After that, a request planned as "fail"
        // still adds its products and calls OnInitialized, and the store stays initialised.
        if (!ok && !store._initialized) {
            store._context.records.Record("store.init_failed", {{"reason", "PurchasingUnavailable"}});
            if (store._listener != nullptr) {
                store._listener->OnInitializeFailed(StoreInitFailure::PurchasingUnavailable, "Purchasing is unavailable");
            }
            return;
        }
        // Each request is answered; the transactions come again only with the first success.
        const bool first = !store._initialized;
        store._initialized = true;
        store.AddProducts(products);
        store._context.records.Record("store.initialized", {{"products", std::to_string(store._products.size())}});
        if (store._listener != nullptr) {
            store._listener->OnInitialized();
        }
        if (!first) {
            return;
        }
        // Transactions left unconfirmed by an earlier run (or a pending step) come again.
        for (const StoreTransaction& transaction : store.Unconfirmed()) {
            // The loop walks a copy of the list, because Deliver may confirm a transaction and
            // erase it from _state.unconfirmed. The check before each delivery ends the loop once
            // the store is gone.
            if (!self) {
                return;
            }
            store.Deliver(transaction);
        }
    });
}

void Store::FetchAdditionalProducts(const std::vector<StoreProductDefinition>& products, std::function<void()> onSuccess,
                                    std::function<void(StoreInitFailure, const std::string&)> onFailure) {
    _context.records.Record("store.fetch", {{"products", std::to_string(products.size())}});
    const SdkPlan plan = _context.script.Next({"store", "fetch", "ok", "fail", [](std::string_view) { return false; }});
    if (plan.outcome == "hang") {
        return;
    }
    WeakRef<Store> self = _life.Weak(this);
    // Taken when the request is made, not when it is answered: a fetch sent before the store is
    // initialised fails even if initialisation succeeds during the wait.
    const bool ok = plan.outcome == "ok" && _initialized;
    _context.answers.After(plan.latency, [self, ok, products, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        if (!self) {
            return;
        }
        if (ok) {
            self->AddProducts(products);
            self->_context.records.Record("store.fetched");
            if (onSuccess) {
                onSuccess();
            }
        } else {
            self->_context.records.Record("store.fetch_failed", {{"reason", "PurchasingUnavailable"}});
            if (onFailure) {
                onFailure(StoreInitFailure::PurchasingUnavailable, "Products could not be fetched");
            }
        }
    });
}

// The pointer leads into _products, which can move its elements when AddProducts appends. Use it
// at once and do not keep it across an initialisation or a fetch.
const StoreProduct* Store::Product(std::string_view id) const {
    auto found = std::find_if(_products.begin(), _products.end(), [id](const StoreProduct& p) { return p.id == id; });
    return found == _products.end() ? nullptr : &*found;
}

// Purchase failures are reported through here, which gives each one record and one listener call.
// It leaves _purchasing alone: a purchase refused because another is running must not clear the
// mark of the running one, so callers that end a purchase reset it themselves.
void Store::Failed(const std::string& productId, PurchaseFailure reason, const std::string& message, double latency) {
    WeakRef<Store> self = _life.Weak(this);
    _context.answers.After(latency, [self, productId, reason, message] {
        if (!self) {
            return;
        }
        self->_context.records.Record("store.purchase_failed", {{"product", productId}, {"reason", FailureName(reason)}});
        if (self->_listener != nullptr) {
            self->_listener->OnPurchaseFailed(productId, reason, message);
        }
    });
}

// The three refusals come before the script is asked, so a refused purchase does not use up a
// queued outcome.
void Store::InitiatePurchase(const std::string& productId) {
    _context.records.Record("store.purchase", {{"product", productId}});
    if (!_initialized) {
        Failed(productId, PurchaseFailure::PurchasingUnavailable, "The store is not initialised", 0.0);
        return;
    }
    const StoreProduct* product = Product(productId);
    if (product == nullptr) {
        Failed(productId, PurchaseFailure::ProductUnavailable, "No such product", 0.0);
        return;
    }
    if (_purchasing) {
        Failed(productId, PurchaseFailure::ExistingPurchasePending, "A purchase is in progress", 0.0);
        return;
    }
    const SdkPlan plan = _context.script.Next(
        {"store", "purchase", "success", "fail", [](std::string_view o) { return o == "success" || o == "cancel" || o == "fail"; }});
    // Returns before _purchasing is set, so a purchase that never answers does not block the
    // following ones.
    if (plan.outcome == "hang") {
        return;
    }
    _purchasing = productId;
    WeakRef<Store> self = _life.Weak(this);
    // Any other word goes on as a success. A scripted cancel or failure is settled here and never
    // opens the dialog.
    if (plan.outcome == "cancel" || plan.outcome == "fail") {
        // Cleared now and not when the answer arrives, so a new purchase may start while the
        // failure is still waiting out its latency.
        _purchasing.reset();
        Failed(productId, plan.outcome == "cancel" ? PurchaseFailure::UserCancelled : PurchaseFailure::PaymentDeclined,
               plan.outcome == "cancel" ? "The player cancelled" : "The payment was declined", plan.latency);
        return;
    }
    // With a dialog the player's choice ends the purchase, and the planned latency is not used.
    if (ISdkFaces* faces = _context.Faces()) {
        PurchaseFaceRequest request{productId, product->localizedPriceString};
        faces->ShowPurchase(request, [self, productId](bool confirmed) {
            if (!self) {
                return;
            }
            if (confirmed) {
                self->Purchased(productId);
            } else {
                // Failed does not clear the mark, so it is done here; on the confirmed path
                // Purchased does it.
                self->_purchasing.reset();
                self->Failed(productId, PurchaseFailure::UserCancelled, "The player cancelled", 0.0);
            }
        });
        return;
    }
    _context.answers.After(plan.latency, [self, productId] {
        if (self) {
            self->Purchased(productId);
        }
    });
}

StoreTransaction Store::NewTransaction(const std::string& productId) {
    char id[32];
    // Six digits is a minimum width: 42 gives "T000042" and 1234567 gives "T1234567". An int64_t
    // needs at most 20 characters, so the buffer has room. The raised counter reaches the file
    // with the caller's SaveState, which keeps ids from repeating in the next run.
    std::snprintf(id, sizeof id, "T%06lld", static_cast<long long>(_state.next++));
    return StoreTransaction{id, productId,
                            std::string("{\"Store\":\"Local\",\"TransactionID\":\"") + id + "\",\"Product\":\"" + productId + "\"}"};
}

void Store::Purchased(const std::string& productId) {
    // Cleared before delivery, so the listener can start another purchase from inside
    // ProcessPurchase.
    _purchasing.reset();
    StoreTransaction transaction = NewTransaction(productId);
    // Saved before the game hears of it: a crash in between delivers it again at the next start.
    _state.unconfirmed.push_back(transaction);
    SaveState();
    Deliver(transaction);
}

void Store::Deliver(const StoreTransaction& transaction) {
    _context.records.Record("store.process_purchase", {{"product", transaction.productId}, {"transaction", transaction.transactionId}});
    if (_listener == nullptr) {
        return; // stays unconfirmed for the next start
    }
    // The listener acts before the confirmation is saved. If the run ends between the two, the
    // same transaction id is delivered again at the next start, so the listener has to recognise
    // one it has already handled.
    if (_listener->ProcessPurchase(transaction) == ProcessResult::Complete) {
        ConfirmPendingPurchase(transaction);
    } else {
        _context.records.Record("store.pending", {{"product", transaction.productId}, {"transaction", transaction.transactionId}});
    }
}

void Store::ConfirmPendingPurchase(const StoreTransaction& transaction) {
    _context.records.Record("store.confirm", {{"product", transaction.productId}, {"transaction", transaction.transactionId}});
    // Matched by transaction id alone, as several unconfirmed transactions may name the same
    // product.
    auto found = std::find_if(_state.unconfirmed.begin(), _state.unconfirmed.end(),
                              [&](const StoreTransaction& t) { return t.transactionId == transaction.transactionId; });
    if (found == _state.unconfirmed.end()) {
        return; // confirmed before, or never known: nothing changes
    }
    // The argument is still read after this erase, so it must not refer to an element of
    // _state.unconfirmed. Unconfirmed() returns copies, and the deliveries pass copies too.
    _state.unconfirmed.erase(found);
    const StoreProduct* product = Product(transaction.productId);
    const bool receipt = product != nullptr && KeepsReceipt(product->type);
    // Receipts are kept per product id, so buying the same product twice leaves one.
    if (receipt && std::find(_state.receipts.begin(), _state.receipts.end(), transaction.productId) == _state.receipts.end()) {
        _state.receipts.push_back(transaction.productId);
    }
    // Products already loaded got hasReceipt in AddProducts, so the flag is updated here to match
    // the new receipt.
    for (StoreProduct& p : _products) {
        if (p.id == transaction.productId && receipt) {
            p.hasReceipt = true;
        }
    }
    // One save covers the removed transaction and the added receipt, so the file does not show one
    // without the other.
    SaveState();
}

void Store::RestoreTransactions(std::function<void(bool ok, const std::string& error)> done) {
    _context.records.Record("store.restore");
    WeakRef<Store> self = _life.Weak(this);
    // Only the plan's latency is used. Refusing queued outcomes leaves them for purchases, and the
    // empty fail word keeps "sdk.store.fail" out of it.
    const double latency = _context.script.Next({"store", "restore", "ok", "", [](std::string_view) { return false; }}).latency;
    _context.answers.After(latency, [self, done = std::move(done)] {
        if (self) {
            self->_context.records.Record("store.restored");
            if (done) {
                done(true, {});
            }
        }
    });
}

void Store::AddPendingTransaction(const std::string& productId) {
    // The product id is not checked against the catalogue or the products, so a transaction can be
    // prepared before the store is initialised.
    StoreTransaction transaction = NewTransaction(productId);
    _state.unconfirmed.push_back(transaction);
    SaveState();
    _context.records.Record("store.add_pending", {{"product", productId}, {"transaction", transaction.transactionId}});
    // Before initialisation the saved entry is enough: the first successful Initialize delivers
    // the whole list, and scheduling it here as well would deliver it twice.
    if (_initialized) {
        WeakRef<Store> self = _life.Weak(this);
        _context.answers.After(0.0, [self, transaction] {
            if (self) {
                self->Deliver(transaction);
            }
        });
    }
}

std::vector<StoreTransaction> Store::Unconfirmed() const { return _state.unconfirmed; }

} // namespace Platform
