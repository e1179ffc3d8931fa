#pragma once
// The simulators' state is process-wide: the first touch of any of it registers sdk::ResetAll
// with the engine's process state, so that a fresh test world finds every simulator empty and in
// driver mode.
namespace sdk::detail {

void RegisterProcessReset();

}  // namespace sdk::detail
