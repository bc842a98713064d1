// The model's part of the start-up order (what runs between loading the tables and building
// the scene) and of every frame.
#pragma once

namespace curio {

// Loads the six reference tables (RefDataMgr.InitBasic).
void LoadModelTables();
// Start-up steps of the rules, strictly in this order: grade, then `after_grade` (the start-up
// puts the template features and the tip texts there), sundries, boosts, play modes, items
// (list, then save handler), areas, world model (sets the gold cap), currency, offline
// earnings (raises OfflineTimeGain). The object pool belongs to the frame and comes before.
void InitModelLogic(void (*after_grade)() = nullptr);
// The rules' per-frame tick, after the camera's: the world (warehouse, rooms, sales), then the
// boosts. Launch runs it; fixtures without Launch pass it to engine::run_frame.
void TickModel(float dt);

}  // namespace curio
