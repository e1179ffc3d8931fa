#include "game/UIController/CoinContainer.hpp"

#include <fmt/format.h>

#include "engine/Registry.hpp"
#include "engine/SceneObject.hpp"
#include "game/UIController/Popup/ShopCoinPopup.hpp"
#include "game/UIController/UIController.hpp"
#include "game/Utils/LocalStorage.hpp"

namespace game {

namespace {

// The magnitude of `num` with a comma between every three digits.
std::string Grouped(uint64_t magnitude) {
    std::string digits = fmt::format("{}", magnitude);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

void CoinContainer::OnEnable() {
    UpdateCoinText(LocalStorage::Coin());
}

void CoinContainer::UpdateCoinText(int coin) {
    if (engine::Text* text = _coinText.Get()) text->text = FormatNumber(coin);
}

std::string CoinContainer::FormatNumber(int64_t num) {
    if (num < 10000) {
        // The magnitude in unsigned arithmetic, so the most negative value has one too.
        const uint64_t magnitude = num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
        // The sign in the same format call: GCC's -Wrestrict misreads a prepend of a literal.
        return fmt::format("{}{}", num < 0 ? "-" : "", Grouped(magnitude));
    }
    int64_t divisor = 1000;
    const char* suffix = "K";
    if (num >= 1000000000) {
        divisor = 1000000000;
        suffix = "B";
    } else if (num >= 1000000) {
        divisor = 1000000;
        suffix = "M";
    }
    // Hundredths of the unit, cut; whole numbers so that 10,030 reads 10.03K and not 10.02K.
    const int64_t hundredths = num / (divisor / 100);
    const int64_t whole = hundredths / 100;
    const int64_t cents = hundredths % 100;
    if (cents == 0) return fmt::format("{}{}", whole, suffix);
    return fmt::format("{}.{:02}{}", whole, cents, suffix);
}

void CoinContainer::Show() {
    gameObject()->SetActive(true);
}
void CoinContainer::Hide() {
    gameObject()->SetActive(false);
}

void CoinContainer::ShowCoinPopup() {
    UIController* ui = UIController::Instance.Get();
    if (ShopCoinPopup* shop = ui ? ui->shopCoinPopup.Get() : nullptr) shop->OnOpen();
}

void CoinContainer::Describe(engine::TypeBuilder<CoinContainer>& t) {
    t.Field("_coinText", &CoinContainer::_coinText);
    t.Field("_coinIcon", &CoinContainer::_coinIcon);
    t.Method("Show", &CoinContainer::Show);
    t.Method("Hide", &CoinContainer::Hide);
    t.Method("ShowCoinPopup", &CoinContainer::ShowCoinPopup);
}

}  // namespace game
