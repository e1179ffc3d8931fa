#pragma once
// The on-screen coin balance shared by every screen; screens show and hide it. Flying coins
// aim at its icon. The text refreshes whenever the counter is enabled.
#include <cstdint>
#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Text.hpp"
#include "engine/Transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CoinContainer final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Transform> _coinIcon;

    engine::Text* CoinText() const { return _coinText.Get(); }
    engine::Transform* CoinIcon() const { return _coinIcon.Get(); }

    void OnEnable() override;

    void UpdateCoinText(int coin);
    // Below 10,000 the whole number with United States separators ("9,999", "-5"); above, the
    // number in thousands, millions or billions cut (not rounded) to two decimals, without
    // decimals when both are zero ("10K", "12.34K", "10.50K", "1.15M", "2.14B").
    static std::string FormatNumber(int64_t num);

    void Show();
    void Hide();
    // The handler of the counter's button: opens the coin shop.
    void ShowCoinPopup();

    static void Describe(engine::TypeBuilder<CoinContainer>& t);
};

}  // namespace game
