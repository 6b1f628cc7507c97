stoneleap_bench(crowd_scale app content levels crowd world framework)
