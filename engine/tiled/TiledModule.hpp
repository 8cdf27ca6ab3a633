#pragma once
// Plugging the Tiled map reader into the engine: the App calls Install() once at start-up;
// it registers the TileLayer component and the reader for ".tmj" scene files.
namespace eng::tiled {

// Before the first scene load; the scene reader then takes ".tmj" files by their extension.
void Install();  // idempotent

}  // namespace eng::tiled
