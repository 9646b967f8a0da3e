#pragma once

#include <string>

#include "support/ProgramFixture.h"

namespace wavco {

// The program fixture with a sample configuration and a menu run that ends with Q.
struct ShellFixture : ProgramFixture {
  static Configuration SampleConfiguration() {
    Configuration configuration;
    configuration.monitorType = 1;
    configuration.foreground = 14;
    configuration.background = 1;
    configuration.callSign = "MYCALL";
    configuration.homeName = "HOMETOWN, ST";
    configuration.homeLatitude = 29;
    configuration.homeLongitude = 98;
    configuration.defaultName = "LONDON";
    configuration.defaultLatitude = 51.5f;
    configuration.defaultLongitude = 0.1f;
    return configuration;
  }

  void Start(const Configuration& configuration = SampleConfiguration()) {
    ProgramFixture::Start(configuration);
  }

  // Runs the main menu on the scripted keys, then Q.
  void RunMenu(const std::string& keys = "") {
    terminal.PushKeys(keys);
    terminal.PushKey("Q");
    ProgramFixture::RunMenu();
  }
};

}  // namespace wavco
